/*
 * Opens named stores, shares one object per file path and passes their saves and deletions to the
 * background writer. open checks the name, builds the path from the current root folder and loads
 * a store before registering it. Loading ends in one of three states: filled from the file, empty,
 * or empty and protected. flush and clear test for protection first, before touching the record or
 * the writer.
 */
#include "runtime/data/LocalStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/data/LocalStoreFormat.h"
#include "runtime/data/LocalStoreWriter.h"

namespace runtime {

namespace {

struct OpenStores {
    std::optional<std::filesystem::path> root;
    std::map<std::filesystem::path, LocalStorePtr> byFile;
};

// Built on first use. No lock guards it, so open, rootFolder and setRootFolder must not run at the
// same time on different threads.
OpenStores& openStores() {
    static OpenStores stores;
    return stores;
}

bool isSafeFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

LocalStorePtr LocalStore::open(const std::string& name) {
    if (!isSafeFileName(name)) {
        throw ArgumentError("Local store name \"" + name + "\" is not a single file name.");
    }
    const std::filesystem::path file = rootFolder() / (name + LocalStoreFile::EXTENSION);
    auto& stores = openStores().byFile;
    if (auto found = stores.find(file); found != stores.end()) return found->second;
    // The constructor is private, so std::make_shared cannot reach it.
    LocalStorePtr store(new LocalStore(name, file));
    store->load();
    stores.emplace(file, store);
    return store;
}

std::filesystem::path LocalStore::defaultRootFolder() {
    // Relative values are invalid by the XDG rules and ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An unset variable gives an empty path, which is not absolute and so takes the same fallback
    // as a relative one.
    std::filesystem::path folder = dataHome != nullptr ? std::filesystem::path(dataHome) : std::filesystem::path();
    if (!folder.is_absolute()) folder = homeFolder() / ".local" / "share";
    return folder / APPLICATION_FOLDER;
}

std::filesystem::path LocalStore::rootFolder() {
    const auto& root = openStores().root;
    return root ? *root : defaultRootFolder();
}

void LocalStore::setRootFolder(std::filesystem::path folder) {
    // Waiting comes first, so that a store reopened after the switch does not read a file with a
    // write still pending. Store objects that callers still hold keep their old path.
    waitForPendingWrites();
    auto& stores = openStores();
    stores.root = folder.empty() ? std::nullopt : std::optional(std::move(folder));
    stores.byFile.clear();
}

void LocalStore::waitForPendingWrites() { LocalStoreWriter::instance().waitUntilIdle(); }

std::string LocalStore::flush() {
    refuseIfProtected();
    LocalStoreWriter::instance().write(file_.path(), LocalStoreFormat::encode(data_));
    return FLUSHED;
}

void LocalStore::clear() {
    refuseIfProtected();
    // The record is emptied in place because data() hands out its pointer. keys() returns copies,
    // so erasing does not disturb the loop.
    for (const auto& key : data_->keys()) data_->erase(key);
    LocalStoreWriter::instance().remove(file_.path());
}

void LocalStore::refuseIfProtected() const {
    if (protectedBecause_.empty()) return;
    throw Error("Local store " + name_ + " is not saved over its file, which " + protectedBecause_ + ".");
}

LocalStore::LocalStore(std::string name, std::filesystem::path file)
    : name_(std::move(name)), file_(std::move(file)), data_(std::make_shared<ValueRecord>()) {}

void LocalStore::load() {
    try {
        // One hold of the lock: what is moved aside is what was read, and no writer is mid-write.
        const LocalStoreFile::Lock lock = file_.lock();
        file_.removeStaleTemporaries(lock);
        try {
            if (const auto bytes = file_.read(lock, LocalStoreFormat::MAXIMUM_FILE_SIZE)) {
                // Assigned only after decoding succeeds; until then the store keeps the empty
                // record from its constructor.
                data_ = LocalStoreFormat::decode(*bytes);
            }
        } catch (const FormatError& damage) {
            keepAside(lock, damage.what());
        }
    } catch (const Error& error) {
        protectFile("could not be read", error.what());
    }
}

// Runs while load holds the lock. It catches a failed move itself, so that the store is protected
// as damaged and not as unreadable.
void LocalStore::keepAside(const LocalStoreFile::Lock& lock, const std::string& damage) {
    try {
        const std::filesystem::path aside = file_.moveAside(lock);
        Trace::write("Local store " + name_ + " is damaged (" + damage + "); its file is kept as " + aside.string() +
                     ". It opens empty.");
    } catch (const Error& error) {
        protectFile("is damaged and could not be kept aside", damage + " " + error.what());
    }
}

// The reason must be a non-empty verb phrase: refuseIfProtected takes empty as permission to save,
// and puts the phrase after "its file, which".
void LocalStore::protectFile(const std::string& because, const std::string& detail) {
    protectedBecause_ = because;
    Trace::write("Local store " + name_ + " " + because + " (" + detail +
                 "). It opens empty and is not saved over its file.");
}

}  // namespace runtime
