// Device facts as a test or the headless host sets them; by default a Linux desktop without a debugger.
#pragma once

#include "runtime/device/DeviceFacts.h"

namespace runtime {

class HeadlessDeviceFacts : public DeviceFacts {
public:
    explicit HeadlessDeviceFacts(ScreenFacts screen = {1280, 800, 96});

    std::string processorArchitecture() const override { return architecture_; }
    std::string operatingSystemPrefix() const override { return operatingSystemPrefix_; }
    bool isDebugger() const override { return debugger_; }

    void setProcessorArchitecture(std::string architecture) { architecture_ = std::move(architecture); }
    void setOperatingSystemPrefix(std::string prefix) { operatingSystemPrefix_ = std::move(prefix); }
    void setDebugger(bool debugger) { debugger_ = debugger; }

private:
    std::string architecture_ = "x86";
    std::string operatingSystemPrefix_ = "LNX";
    bool debugger_ = false;
};

}  // namespace runtime
