// A named local key-value store: a record of values kept in one file under the user's data folder.
//
// The process hands out one object per store: every open of a name gives the same store, read from its
// file the first time. A flush snapshots the record in the store file's format (LocalStoreFormat) on the
// calling thread, and a background writer puts it on disk atomically under the store's lock, so that
// neither a crash nor a second running copy of the program leaves a torn file.
//
// A file that was read and fails its checks is damaged: it is kept aside under a corrupt name
// (LocalStoreFile) and the store opens empty. A file that cannot be read at all (no permission, no
// regular file, an I/O error), or a damaged one that cannot be moved aside, is left as it is: the store
// opens empty and refuses every flush and clear of this run, so that nothing is saved over it.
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

    // Hands a snapshot of the record to the background writer and returns FLUSHED; a failure of the
    // writer is traced when it happens. The encoder's errors for a value that cannot be stored, and an
    // Error when the store refuses to save over its file; nothing is written then.
    std::string flush();
    // Empties the store and deletes its file (in the background, in order with flushes); the Error of
    // flush when the store refuses, before anything changes.
    void clear();

    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

private:
    LocalStore(std::string name, std::filesystem::path file);
    void load();
    void keepAside(const LocalStoreFile::Lock& lock, const std::string& damage);
    void protectFile(const std::string& because, const std::string& detail);
    void refuseIfProtected() const;

    std::string name_;
    LocalStoreFile file_;
    RecordPtr data_;
    // Why the file must not be saved over; empty when it may.
    std::string protectedBecause_;
};

using LocalStorePtr = std::shared_ptr<LocalStore>;

}  // namespace runtime
