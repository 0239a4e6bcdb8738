// The file of one local store and its companions: its lock file, the temporary files of writes in
// progress, and the names a damaged file is kept under.
//
// Every process of the program takes the store's advisory lock (flock on the lock file, which is never
// deleted) around reading and replacing the store, so that no process reads a store that another is
// replacing, or deletes another's temporary file. The operations that need the lock take it as proof.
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
    static constexpr const char* LOCK_SUFFIX = ".lock";
    // Followed by 16 hexadecimal digits, unique to one write.
    static constexpr const char* TEMPORARY_INFIX = ".tmp-";
    // A damaged file is kept as ".corrupt", or ".corrupt-2", ".corrupt-3" ... when that name is taken.
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt";
    static constexpr int MAXIMUM_CORRUPT_COPIES = 1000;

    // The store's lock, held while it lives; closing its descriptor releases it.
    class Lock {
    public:
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        ~Lock();

    private:
        friend class LocalStoreFile;
        explicit Lock(int descriptor) : descriptor_(descriptor) {}
        int descriptor_;
    };

    explicit LocalStoreFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path lockPath() const;

    // Creates the folder and the lock file when missing, then waits until the lock is this caller's.
    Lock lock() const;
    // The whole file; none when there is none. A FormatError, before reading, for a file larger than
    // maximumSize; an Error for any other failure, a path that is no regular file included.
    std::optional<std::vector<std::uint8_t>> read(const Lock& lock, std::size_t maximumSize) const;
    // Replaces the file so that a crash at any moment leaves either the old or the new content whole:
    // writes a temporary file of its own (created exclusively) in the same folder, syncs it, renames it
    // over the file and syncs the folder.
    void replace(const std::vector<std::uint8_t>& bytes, const Lock& lock) const;
    // Deletes the file; no error when there is none.
    void remove(const Lock& lock) const;
    // Deletes the temporary files of writers that died mid-write (under the lock no live writer has
    // one). Best effort: a file left behind harms nothing and goes at the next load.
    void removeStaleTemporaries(const Lock& lock) const;
    // Renames the file to the first corrupt name that is free, never replacing anything there, and
    // returns that name.
    std::filesystem::path moveAside(const Lock& lock) const;

private:
    void syncFolder() const;

    std::filesystem::path path_;
};

}  // namespace runtime
