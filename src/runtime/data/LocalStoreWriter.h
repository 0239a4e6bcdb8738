// The background thread that puts flushed local stores on disk, so that the main loop never waits for it.
//
// Jobs are per file and coalesce: a newer snapshot (or a deletion) replaces one that is still waiting.
// Failures are collected for the main thread, which writes them to the debug trace; the writer itself
// never touches main-thread state. At program exit the writer finishes the waiting jobs first.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace runtime {

class LocalStoreWriter {
public:
    static LocalStoreWriter& instance();

    LocalStoreWriter(const LocalStoreWriter&) = delete;
    LocalStoreWriter& operator=(const LocalStoreWriter&) = delete;
    ~LocalStoreWriter();

    void write(const std::filesystem::path& file, std::vector<std::uint8_t> bytes);
    void remove(const std::filesystem::path& file);
    // Blocks until no job waits or runs.
    void waitUntilIdle();
    // The failure messages collected since the last call.
    std::vector<std::string> takeFailures();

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
    std::vector<std::string> failures_;
    std::thread thread_;
};

}  // namespace runtime
