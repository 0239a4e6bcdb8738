// Device facts of the machine the desktop program runs on; the processor architecture may be fixed
// by an option, so that an ARM device can be tried on a desktop.
#pragma once

#include <optional>
#include <string>

#include "runtime/device/DeviceFacts.h"

namespace runtime {

class DesktopDeviceFacts : public DeviceFacts {
public:
    explicit DesktopDeviceFacts(std::optional<std::string> architecture = std::nullopt);

    std::string processorArchitecture() const override { return architecture_; }
    std::string operatingSystemPrefix() const override;
    // Asks the kernel each time, so a debugger attached later counts.
    bool isDebugger() const override;

    // The architecture this program was built for, in the device's words.
    static std::string builtArchitecture();
    // Whether a process status text (as /proc/self/status gives it) names a tracer.
    static bool statusNamesTracer(const std::string& status);

private:
    std::string architecture_;
};

}  // namespace runtime
