/*
 * Sends each traced line to the innermost live Capture, or to stderr when none is live and the
 * quiet flag is off. One mutex guards the flag, the capture chain and the appended lines, while
 * reading a Capture's lines takes no lock.
 */
#include "runtime/core/Trace.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>

namespace runtime {

namespace {

bool quietFromEnvironment() {
    const char* setting = std::getenv("ZV_TRACE");
    return setting != nullptr && std::strcmp(setting, "quiet") == 0;
}

std::mutex traceMutex;
bool quietFlag = quietFromEnvironment();
Trace::Capture* activeCapture = nullptr;

}  // namespace

void Trace::write(std::string_view line) {
    std::lock_guard lock(traceMutex);
    if (activeCapture != nullptr) {
        activeCapture->lines_.emplace_back(line);
        return;
    }
    if (!quietFlag) std::cerr << line << '\n';
}

void Trace::setQuiet(bool quiet) {
    std::lock_guard lock(traceMutex);
    quietFlag = quiet;
}

bool Trace::quiet() {
    std::lock_guard lock(traceMutex);
    return quietFlag;
}

Trace::Capture::Capture() {
    std::lock_guard lock(traceMutex);
    previous_ = activeCapture;
    activeCapture = this;
}

// Puts back the capture saved at construction, so captures must end in the reverse order of their
// start.
Trace::Capture::~Capture() {
    std::lock_guard lock(traceMutex);
    activeCapture = previous_;
}

bool Trace::Capture::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace runtime
