/*
 * Works on one file on disk through raw POSIX calls while a lock file next to it is held with
 * flock. A caller first obtains a Lock from lock() and passes it to the operations on the store;
 * they do not examine it, so it has to come from an object with the same path. The object's only
 * state is that path. Descriptors sit in a guard that closes them when an exception passes, and
 * replacing or renaming the store ends in syncFolder(), which makes the changed directory entry
 * durable.
 */
#include "runtime/data/LocalStoreFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "runtime/core/Errors.h"

namespace runtime {

namespace {

// The error number is a parameter, so errno is read at the call, before the string building here
// or a caller's cleanup can change it.
[[noreturn]] void failWithErrno(const char* action, const std::filesystem::path& path, int error) {
    throw Error(std::string("Cannot ") + action + " " + path.string() + ": " + std::system_category().message(error));
}

// Closes the descriptor when it goes out of scope unless it was closed (and checked) before.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    // 0, or the errno of a failed close.
    int close() {
        // The member becomes -1 before the result is known, so the destructor never closes the
        // same number again, which another thread may have been given by then.
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// A signal can interrupt an open, which is then simply repeated. The mode matters only with
// O_CREAT, and the process's umask still narrows it. On failure errno is left for the caller.
int openRetrying(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

constexpr std::size_t TEMPORARY_DIGITS = 16;

std::string uniqueDigits() {
    static thread_local std::random_device source;
    // Two 32-bit draws make one 64-bit value, which prints as exactly 16 digits with leading
    // zeros; the buffer has one more byte for the terminator.
    const std::uint64_t value = std::uint64_t{source()} << 32 | source();
    char digits[TEMPORARY_DIGITS + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    return digits;
}

// A new file named after path, that no other write has; its name goes to temporary.
int createUniqueTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    for (;;) {
        temporary = withSuffix(path, LocalStoreFile::TEMPORARY_INFIX + uniqueDigits());
        const int fd = openRetrying(temporary, O_WRONLY | O_CREAT | O_EXCL, 0666);
        // Only a name already taken leads to another try with new digits. Any other failure
        // returns -1 with errno intact, and temporary then holds the name that was tried.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

// Accepts just what uniqueDigits() prints: 16 characters, lowercase. Change the two together, or
// stale files will no longer be recognised.
bool isTemporaryDigits(const std::string& text) {
    return text.size() == TEMPORARY_DIGITS &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Fails after deleting the temporary file of a write that cannot be finished.
[[noreturn]] void abandonTemporary(const char* action, const std::filesystem::path& temporary, int error) {
    ::unlink(temporary.c_str());
    failWithErrno(action, temporary, error);
}

[[noreturn]] void failTooLarge(const std::filesystem::path& path, std::size_t maximumSize) {
    throw FormatError("The store file " + path.string() + " is larger than any store (the limit is " +
                      std::to_string(maximumSize) + " bytes).");
}

}  // namespace

LocalStoreFile::Lock::~Lock() { ::close(descriptor_); }

LocalStoreFile::LocalStoreFile(std::filesystem::path path) : path_(std::move(path)) {}

std::filesystem::path LocalStoreFile::lockPath() const { return withSuffix(path_, LOCK_SUFFIX); }

// The lock belongs to this particular open of the lock file, so two calls exclude each other even
// within one process. A thread that calls this again while it still holds a Lock on the same store
// waits for itself.
LocalStoreFile::Lock LocalStoreFile::lock() const {
    std::error_code folderError;
    std::filesystem::create_directories(path_.parent_path(), folderError);
    if (folderError) failWithErrno("create the folder of", path_, folderError.value());
    const std::filesystem::path lockFile = lockPath();
    Descriptor descriptor(openRetrying(lockFile, O_RDWR | O_CREAT, 0666));
    if (descriptor.get() < 0) failWithErrno("open the lock", lockFile, errno);
    while (::flock(descriptor.get(), LOCK_EX) != 0) {
        if (errno != EINTR) failWithErrno("lock", lockFile, errno);
    }
    // release() hands the descriptor to the Lock; without it the guard would close it on return
    // and so drop the lock at once.
    return Lock(descriptor.release());
}

std::optional<std::vector<std::uint8_t>> LocalStoreFile::read(const Lock&, std::size_t maximumSize) const {
    // Non-blocking, so that a pipe in the file's place cannot stall the open.
    Descriptor file(openRetrying(path_, O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        // A missing file is an ordinary answer, not a failure, and so is a missing folder, which
        // gives the same errno.
        if (errno == ENOENT) return std::nullopt;
        failWithErrno("open", path_, errno);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) failWithErrno("examine", path_, errno);
    // A directory can be opened for reading too, so the type is checked on the open descriptor,
    // which cannot be exchanged for another file afterwards.
    if (!S_ISREG(status.st_mode)) throw Error("Cannot read " + path_.string() + ": it is not a regular file");
    if (static_cast<std::uint64_t>(status.st_size) > maximumSize) failTooLarge(path_, maximumSize);

    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            failWithErrno("read", path_, errno);
        }
        if (count == 0) break;
        // It may have grown since it was examined.
        if (bytes.size() + static_cast<std::size_t>(count) > maximumSize) failTooLarge(path_, maximumSize);
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    return bytes;
}

// The order carries the guarantee: the data is synced before the rename, as otherwise a crash
// could leave the store's name on a file whose content never reached the disk. Up to the rename a
// failure deletes the temporary file and leaves the old store untouched.
void LocalStoreFile::replace(const std::vector<std::uint8_t>& bytes, const Lock&) const {
    std::filesystem::path temporary;
    Descriptor file(createUniqueTemporary(path_, temporary));
    if (file.get() < 0) failWithErrno("create", temporary, errno);
    // A write may accept fewer bytes than offered, so the loop continues from the count written so
    // far. Empty input skips it and yields an empty file.
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = ::write(file.get(), bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            abandonTemporary("write", temporary, errno);
        }
        written += static_cast<std::size_t>(count);
    }
    if (::fsync(file.get()) != 0) abandonTemporary("sync", temporary, errno);
    if (int error = file.close()) abandonTemporary("close", temporary, error);
    if (::rename(temporary.c_str(), path_.c_str()) != 0) abandonTemporary("rename", temporary, errno);
    syncFolder();
}

void LocalStoreFile::remove(const Lock&) const {
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) failWithErrno("delete", path_, errno);
    syncFolder();
}

void LocalStoreFile::removeStaleTemporaries(const Lock&) const {
    const std::string prefix = path_.filename().string() + TEMPORARY_INFIX;
    std::error_code error;
    // Errors go into the error code instead of being thrown, and the first one ends the scan
    // quietly.
    for (std::filesystem::directory_iterator entry(path_.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // For a store "a.store", the name "a.store.tmp-00000000000000ff" is deleted while
        // "a.store.tmp-old" stays. The prefix test comes first because substr would throw on a
        // name shorter than the prefix.
        if (name.compare(0, prefix.size(), prefix) == 0 && isTemporaryDigits(name.substr(prefix.size()))) {
            ::unlink(entry->path().c_str());
        }
    }
}

std::filesystem::path LocalStoreFile::moveAside(const Lock&) const {
    // The first try is ".corrupt", the second ".corrupt-2", the last ".corrupt-1000".
    // RENAME_NOREPLACE makes the check and the rename one step, so a name taken in between gives
    // EEXIST and the next one is tried.
    for (int copy = 1; copy <= MAXIMUM_CORRUPT_COPIES; ++copy) {
        const std::filesystem::path aside =
            withSuffix(path_, std::string(CORRUPT_SUFFIX) + (copy == 1 ? "" : "-" + std::to_string(copy)));
        if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            syncFolder();
            return aside;
        }
        if (errno != EEXIST) failWithErrno("move aside", path_, errno);
    }
    throw Error("Cannot move aside " + path_.string() + ": its " + std::to_string(MAXIMUM_CORRUPT_COPIES) +
                " corrupt names are taken");
}

void LocalStoreFile::syncFolder() const {
    const std::filesystem::path folder = path_.parent_path();
    Descriptor descriptor(openRetrying(folder, O_RDONLY | O_DIRECTORY));
    if (descriptor.get() < 0) {
        if (errno == ENOENT) return;  // nothing was ever written there
        failWithErrno("open the folder", folder, errno);
    }
    if (::fsync(descriptor.get()) != 0) failWithErrno("sync the folder", folder, errno);
}

}  // namespace runtime
