/*
 * Starts an Xvfb process, waits until it reports the display number it took, and sets the display
 * and video driver variables for the whole test process. SDL's video must therefore be initialised
 * after the constructor returns. The destructor stops and reaps the server but leaves the
 * variables set.
 */
#include "runtime/host/DesktopVirtualDisplay.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace runtime::testing {

DesktopVirtualDisplay::DesktopVirtualDisplay() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for Xvfb");
    // Xvfb picks a free display and writes its number to the descriptor once it accepts clients.
    std::string descriptor = std::to_string(pipeEnds[1]);
    std::vector<std::string> arguments = {"Xvfb", "-displayfd", descriptor, "-screen", "0", "1600x1200x24",
                                          "-nolisten", "tcp", "-noreset"};
    // These pointers reach into the strings of arguments, which must stay unchanged until the
    // spawn.
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child inherits the write end under the same number, so the number in its argument list
    // holds there.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or read would never see end of file if the server
    // died early.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("Xvfb cannot be started");
    }
    std::string number;
    pollfd entry{pipeEnds[0], POLLIN, 0};
    char digit = 0;
    while (poll(&entry, 1, 10000) > 0 && read(pipeEnds[0], &digit, 1) == 1 && digit != '\n') number += digit;
    close(pipeEnds[0]);
    // The destructor does not run when a constructor throws, so the server is stopped and reaped
    // here.
    if (number.empty()) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        throw std::runtime_error("Xvfb did not start");
    }
    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

DesktopVirtualDisplay::~DesktopVirtualDisplay() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
}

}  // namespace runtime::testing
