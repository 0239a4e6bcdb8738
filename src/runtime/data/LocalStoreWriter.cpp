/*
 * Runs disk writes and deletions on one thread of its own. Callers leave a job per path in a map
 * under the mutex and wake the thread, which takes a job out, releases the mutex for the slow disk
 * work and reports when nothing is left.
 */
#include "runtime/data/LocalStoreWriter.h"

#include <exception>
#include <string>
#include <utility>

#include "runtime/core/Trace.h"
#include "runtime/data/LocalStoreFile.h"

namespace runtime {

LocalStoreWriter& LocalStoreWriter::instance() {
    static LocalStoreWriter writer;
    return writer;
}

// The thread is the last member declared, so all that run() uses exists before it starts.
LocalStoreWriter::LocalStoreWriter() : thread_([this] { run(); }) {}

LocalStoreWriter::~LocalStoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LocalStoreWriter::write(const std::filesystem::path& file, std::vector<std::uint8_t> bytes) {
    enqueue(file, std::move(bytes));
}

void LocalStoreWriter::remove(const std::filesystem::path& file) { enqueue(file, std::nullopt); }

void LocalStoreWriter::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    // A running job has already left the map, so busy_ must be checked as well.
    idle_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

void LocalStoreWriter::enqueue(const std::filesystem::path& file, Job job) {
    {
        std::lock_guard lock(mutex_);
        waiting_.insert_or_assign(file, std::move(job));
    }
    wake_.notify_one();
}

void LocalStoreWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // stopping, with nothing left to write
        // Taken in path order, not order of arrival. A newer job for the same path can queue up
        // meanwhile.
        auto next = waiting_.extract(waiting_.begin());
        busy_ = true;
        lock.unlock();
        try {
            const LocalStoreFile file(next.key());
            const LocalStoreFile::Lock storeLock = file.lock();
            if (next.mapped()) {
                file.replace(*next.mapped(), storeLock);
            } else {
                file.remove(storeLock);
            }
        } catch (const std::exception& error) {
            // Before the writer goes idle, so that whoever waited for it finds the line.
            Trace::write(FAILURE_PREFIX + std::string(error.what()));
        }
        lock.lock();
        busy_ = false;
        if (waiting_.empty()) idle_.notify_all();
    }
}

}  // namespace runtime
