// What the device tells about itself: processor, operating system, debugger, screen.
//
// Each host installs one: the desktop detects its facts, the headless host is told them.
#pragma once

#include <string>

namespace runtime {

struct ScreenFacts {
    int width = 0;
    int height = 0;
    double dotsPerInch = 0;
};

class DeviceFacts {
public:
    static constexpr const char* SERVICE_NAME = "device facts";
    static constexpr const char* ARM = "ARM";
    // The runtime's own version, as it follows the operating-system prefix in versionText().
    static constexpr const char* RUNTIME_VERSION = "1,0,0,0";

    // Installs itself as the run's device facts.
    DeviceFacts();
    DeviceFacts(const DeviceFacts&) = delete;
    DeviceFacts& operator=(const DeviceFacts&) = delete;
    virtual ~DeviceFacts();

    static DeviceFacts& current();
    static bool hasCurrent();

    // "ARM" on arm and aarch64 processors.
    virtual std::string processorArchitecture() const = 0;
    // Three letters: "LNX", "AND", "IOS", "QNX", …
    virtual std::string operatingSystemPrefix() const = 0;
    // Whether a debugger is attached to the program.
    virtual bool isDebugger() const = 0;

    // The operating-system prefix and the runtime's version: "LNX 1,0,0,0".
    std::string versionText() const;

    // The whole screen the program may use; the host keeps it current.
    const ScreenFacts& screen() const { return screen_; }
    void setScreen(const ScreenFacts& screen) { screen_ = screen; }

private:
    ScreenFacts screen_;
};

}  // namespace runtime
