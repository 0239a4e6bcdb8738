// The background thread that puts flushed local stores on disk, so that the main loop never waits for it.
//
// Jobs are per file and coalesce: a newer snapshot (or a deletion) replaces one that is still waiting.
// Each runs under the store's lock. A failure goes to the debug trace the moment it happens, as
// FAILURE_PREFIX followed by the reason, the words a failed flush has on the main thread; the writer
// touches no other state of the main thread. At program exit the writer finishes the waiting jobs first.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace runtime {

class LocalStoreWriter {
public:
    static constexpr const char* FAILURE_PREFIX = "Unable to flush shared object: ";

    static LocalStoreWriter& instance();

    LocalStoreWriter(const LocalStoreWriter&) = delete;
    LocalStoreWriter& operator=(const LocalStoreWriter&) = delete;
    ~LocalStoreWriter();

    void write(const std::filesystem::path& file, std::vector<std::uint8_t> bytes);
    void remove(const std::filesystem::path& file);
    // Blocks until no job waits or runs.
    void waitUntilIdle();

private:
    // Bytes to write, or none to delete the file.
    using Job = std::optional<std::vector<std::uint8_t>>;

    LocalStoreWriter();
    void enqueue(const std::filesystem::path& file, Job job);
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<std::filesystem::path, Job> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace runtime
