/*
 * Starts the browser program as a child process and leaves its exit to a detached thread, so the
 * caller returns as soon as the process exists.
 */
#include "runtime/device/DesktopSystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "runtime/core/Errors.h"

extern char** environ;

namespace runtime {

namespace {

void reapWhenFinished(pid_t child) {
    std::thread([child] {
        // Without this wait the finished child would stay a zombie; a wait interrupted by a signal
        // starts again.
        while (waitpid(child, nullptr, 0) == -1 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

DesktopSystemBrowser::DesktopSystemBrowser(std::string program) : program_(std::move(program)) {}

void DesktopSystemBrowser::launch(const std::string& address) {
    std::vector<std::string> arguments = argumentsFor(address);
    std::vector<char*> argv;
    // These pointers lead into arguments, which must stay alive and unchanged until the spawn
    // returns.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // The error number is the return value; errno is not used for it.
    int error = posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) throw StateError("The system browser " + program_ + " could not be started: " + std::strerror(error) + ".");
    reapWhenFinished(child);
}

}  // namespace runtime
