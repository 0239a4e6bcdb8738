#include "runtime/data/LocalStoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "runtime/core/Errors.h"

namespace runtime {

namespace {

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
    // 0, or the errno of a failed close.
    int close() {
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

int openRetrying(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// Fails after deleting the temporary file of a write that cannot be finished.
[[noreturn]] void abandonTemporary(const char* action, const std::filesystem::path& temporary, int error) {
    ::unlink(temporary.c_str());
    failWithErrno(action, temporary, error);
}

void removeIfPresent(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) failWithErrno("delete", path, errno);
}

}  // namespace

LocalStoreFile::LocalStoreFile(std::filesystem::path path) : path_(std::move(path)) {}

std::filesystem::path LocalStoreFile::temporaryPath() const { return withSuffix(path_, TEMPORARY_SUFFIX); }

std::filesystem::path LocalStoreFile::corruptPath() const { return withSuffix(path_, CORRUPT_SUFFIX); }

std::optional<std::vector<std::uint8_t>> LocalStoreFile::read() const {
    Descriptor file(openRetrying(path_, O_RDONLY));
    if (file.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        failWithErrno("open", path_, errno);
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            failWithErrno("read", path_, errno);
        }
        if (count == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    return bytes;
}

void LocalStoreFile::writeAtomically(const std::vector<std::uint8_t>& bytes) const {
    std::error_code folderError;
    std::filesystem::create_directories(path_.parent_path(), folderError);
    if (folderError) failWithErrno("create the folder of", path_, folderError.value());

    const std::filesystem::path temporary = temporaryPath();
    Descriptor file(openRetrying(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0666));
    if (file.get() < 0) failWithErrno("create", temporary, errno);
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

void LocalStoreFile::remove() const {
    removeIfPresent(path_);
    removeIfPresent(temporaryPath());
    syncFolder();
}

void LocalStoreFile::removeTemporary() const { removeIfPresent(temporaryPath()); }

void LocalStoreFile::moveAside() const {
    if (::rename(path_.c_str(), corruptPath().c_str()) != 0) failWithErrno("move aside", path_, errno);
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
