// The file of one local store and its two companions: the temporary file of a write in progress and the
// place a file that could not be read is moved aside to.
//
// Safe to use from any thread; every failure is an Error naming the file and the system's reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace runtime {

class LocalStoreFile {
public:
    static constexpr const char* EXTENSION = ".store";
    static constexpr const char* TEMPORARY_SUFFIX = ".tmp";
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt";

    explicit LocalStoreFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path temporaryPath() const;
    std::filesystem::path corruptPath() const;

    // The whole file; none when there is no file.
    std::optional<std::vector<std::uint8_t>> read() const;
    // Replaces the file so that a crash at any moment leaves either the old or the new content whole:
    // writes a temporary file in the same folder, syncs it, renames it over the file, syncs the folder.
    void writeAtomically(const std::vector<std::uint8_t>& bytes) const;
    // Deletes the file; no error when there is none.
    void remove() const;
    // Deletes the temporary file a crash may have left; no error when there is none.
    void removeTemporary() const;
    // Renames the file to its corrupt companion, replacing an older one.
    void moveAside() const;

private:
    void syncFolder() const;

    std::filesystem::path path_;
};

}  // namespace runtime
