// What the device tells about itself: processor, operating system, debugger, screen.
//
// Each host installs one: the desktop detects its facts, the headless host is told them.
#pragma once

#include <string>
#include <utility>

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
    // The platform flavours a program may be asked to play as.
    static constexpr const char* FLAVOUR_TABLET = "tablet";
    static constexpr const char* FLAVOUR_MOBILE = "mobile";
    static constexpr const char* FLAVOUR_TV = "tv";
    static constexpr const char* FLAVOUR_WEB = "web";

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

    // The platform flavour, with its layout, input and skin, that the user asked the program to play as
    // (one of the FLAVOUR_ names), so that every flavour can be tried on a desktop; empty when the game
    // is to choose it from the screen.
    const std::string& flavour() const { return flavour_; }
    void setFlavour(std::string flavour) { flavour_ = std::move(flavour); }

private:
    ScreenFacts screen_;
    std::string flavour_;
};

}  // namespace runtime
