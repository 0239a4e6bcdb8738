// The running application as the device sees it: its version, whether it is in front, and keep-awake.
//
// The host tells it when the application comes to the front or goes to the back; it announces that as
// "activate" and "deactivate", once per change. Installed by the host (runtime/core/Installed.h).
#pragma once

#include <functional>
#include <string>

#include "runtime/core/EventDispatcher.h"

namespace runtime {

enum class SystemIdleMode { Normal, KeepAwake };

class NativeApplication : public EventDispatcher {
public:
    static constexpr const char* SERVICE_NAME = "native application";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    // What the version reads when the build states none.
    static constexpr const char* UNKNOWN_VERSION = "1.0.0";

    // keepAwake switches the device's screen saver off (true) or back on; headless hosts pass none.
    explicit NativeApplication(std::function<void(bool keepAwake)> keepAwake = {});
    NativeApplication(const NativeApplication&) = delete;
    NativeApplication& operator=(const NativeApplication&) = delete;
    ~NativeApplication() override;

    static NativeApplication& current();
    static bool hasCurrent();

    // The version the build gave the program.
    static std::string applicationVersion();

    SystemIdleMode systemIdleMode() const { return idleMode_; }
    void setSystemIdleMode(SystemIdleMode mode);

    bool isActive() const { return active_; }
    void notifyActivated();
    void notifyDeactivated();

    // Asks to free discarded objects at once; shared pointers free them as they go, so nothing is left to do.
    void reclaimMemory() {}

    std::string className() const override { return "NativeApplication"; }

private:
    void announce(bool active);

    std::function<void(bool)> keepAwake_;
    SystemIdleMode idleMode_ = SystemIdleMode::Normal;
    bool active_ = false;
};

}  // namespace runtime
