#include "runtime/data/LocalStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <map>
#include <optional>

#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/data/LocalStoreWriter.h"
#include "runtime/data/amf3/Decoder.h"
#include "runtime/data/amf3/Encoder.h"

namespace runtime {

namespace {

struct OpenStores {
    std::optional<std::filesystem::path> root;
    std::map<std::filesystem::path, LocalStorePtr> byFile;
};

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

// The writer's failures surface on the main thread, at the next store operation.
void traceWriteFailures() {
    for (const auto& failure : LocalStoreWriter::instance().takeFailures()) {
        Trace::write("Local store not saved: " + failure);
    }
}

}  // namespace

LocalStorePtr LocalStore::open(const std::string& name) {
    if (!isSafeFileName(name)) {
        throw ArgumentError("Local store name \"" + name + "\" is not a single file name.");
    }
    traceWriteFailures();
    const std::filesystem::path file = rootFolder() / (name + LocalStoreFile::EXTENSION);
    auto& stores = openStores().byFile;
    if (auto found = stores.find(file); found != stores.end()) return found->second;
    LocalStorePtr store(new LocalStore(name, file));
    store->load();
    stores.emplace(file, store);
    return store;
}

std::filesystem::path LocalStore::defaultRootFolder() {
    // Relative values are invalid by the XDG rules and ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::filesystem::path folder = dataHome != nullptr ? std::filesystem::path(dataHome) : std::filesystem::path();
    if (!folder.is_absolute()) folder = homeFolder() / ".local" / "share";
    return folder / APPLICATION_FOLDER;
}

std::filesystem::path LocalStore::rootFolder() {
    const auto& root = openStores().root;
    return root ? *root : defaultRootFolder();
}

void LocalStore::setRootFolder(std::filesystem::path folder) {
    waitForPendingWrites();
    auto& stores = openStores();
    stores.root = folder.empty() ? std::nullopt : std::optional(std::move(folder));
    stores.byFile.clear();
}

void LocalStore::waitForPendingWrites() {
    LocalStoreWriter::instance().waitUntilIdle();
    traceWriteFailures();
}

std::string LocalStore::flush() {
    traceWriteFailures();
    LocalStoreWriter::instance().write(file_.path(), amf3::Encoder::encode(Value(data_)));
    return FLUSHED;
}

void LocalStore::clear() {
    for (const auto& key : data_->keys()) data_->erase(key);
    LocalStoreWriter::instance().remove(file_.path());
}

LocalStore::LocalStore(std::string name, std::filesystem::path file)
    : name_(std::move(name)), file_(std::move(file)), data_(std::make_shared<ValueRecord>()) {}

void LocalStore::load() {
    try {
        // Left by a crash in the middle of a write; the file itself still holds the last flush.
        file_.removeTemporary();
    } catch (const Error&) {
        // The next write truncates it anyway.
    }
    std::string fault;
    try {
        const auto bytes = file_.read();
        if (!bytes) return;
        Value stored = amf3::Decoder::decode(bytes->data(), bytes->size());
        if (stored.isRecord()) {
            data_ = stored.record();
            return;
        }
        fault = "it does not hold a record";
    } catch (const std::exception& error) {
        fault = error.what();
    }
    std::string warning = "Local store " + name_ + " could not be read (" + fault + ")";
    try {
        file_.moveAside();
        warning += "; moved aside to " + file_.corruptPath().string() + ".";
    } catch (const std::exception& error) {
        warning += std::string("; ") + error.what() + ".";
    }
    Trace::write(warning + " It opens empty.");
}

}  // namespace runtime
