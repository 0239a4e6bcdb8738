// An X server of its own (Xvfb) for the tests that open desktop windows, so that they run anywhere,
// also under CTest without a display, and never put windows on a developer's screen.
#pragma once

#include <sys/types.h>

#include <string>

namespace runtime::testing {

class DesktopVirtualDisplay {
public:
    // Starts Xvfb and points DISPLAY (and SDL) at it; a std::runtime_error when it cannot start.
    DesktopVirtualDisplay();
    DesktopVirtualDisplay(const DesktopVirtualDisplay&) = delete;
    DesktopVirtualDisplay& operator=(const DesktopVirtualDisplay&) = delete;
    ~DesktopVirtualDisplay();

    const std::string& name() const { return name_; }

private:
    pid_t server_ = -1;
    std::string name_;
};

}  // namespace runtime::testing
