// A named local key-value store: a record of values kept in one file under the user's data folder.
//
// The process hands out one object per store: every open of a name gives the same store, read from its
// file the first time. A flush snapshots the record as AMF3 on the calling thread and a background
// writer puts it on disk atomically, so a crash leaves the last flushed state whole. A file that cannot
// be read or decoded is moved aside with a ".corrupt" suffix and the store opens empty.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"
#include "runtime/data/LocalStoreFile.h"

namespace runtime {

class LocalStore {
public:
    // What flush returns once the snapshot is handed to the writer.
    static constexpr const char* FLUSHED = "flushed";
    // The game's folder under the user's data folder.
    static constexpr const char* APPLICATION_FOLDER = "Tarnhollow";

    // The store of that name; an ArgumentError for a name that is not one safe file name (empty, ".",
    // "..", or holding "/" or NUL).
    static std::shared_ptr<LocalStore> open(const std::string& name);

    // $XDG_DATA_HOME (when absolute, else ~/.local/share) followed by APPLICATION_FOLDER.
    static std::filesystem::path defaultRootFolder();
    // The folder the stores live in: the one set, else the default.
    static std::filesystem::path rootFolder();
    // Moves the stores elsewhere (tests); an empty path returns to the default. Waits for pending
    // writes, then forgets the open stores, so the next open of a name reads its file again.
    static void setRootFolder(std::filesystem::path folder);
    // Blocks until every flushed snapshot is on disk or has failed (tests, program exit).
    static void waitForPendingWrites();

    const std::string& name() const { return name_; }
    bool has(std::string_view key) const { return data_->has(key); }
    // The value under key; none when missing.
    Value get(std::string_view key) const { return data_->get(key); }
    void set(std::string key, Value value) { data_->set(std::move(key), std::move(value)); }
    // Deletes the key; false when it was not there.
    bool remove(std::string_view key) { return data_->erase(key); }
    // The stored record itself: changing it changes the store.
    const RecordPtr& data() const { return data_; }

    // Hands a snapshot of the record to the background writer and returns FLUSHED. The encoder's
    // ArgumentError for a value that cannot be stored; nothing is written then.
    std::string flush();
    // Empties the store and deletes its file (in the background, in order with flushes).
    void clear();

    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

private:
    LocalStore(std::string name, std::filesystem::path file);
    void load();

    std::string name_;
    LocalStoreFile file_;
    RecordPtr data_;
};

using LocalStorePtr = std::shared_ptr<LocalStore>;

}  // namespace runtime
