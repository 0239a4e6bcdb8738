/*
 * Keeps the active flag and the idle mode of the application, turning host notifications into
 * events and mode changes into calls of the keep-awake callback.
 */
#include "runtime/device/NativeApplication.h"

#include "runtime/core/Installed.h"

namespace runtime {

NativeApplication::NativeApplication(std::function<void(bool)> keepAwake) : keepAwake_(std::move(keepAwake)) {
    Installed<NativeApplication>::install(this);
}

NativeApplication::~NativeApplication() { Installed<NativeApplication>::uninstall(this); }

NativeApplication& NativeApplication::current() { return Installed<NativeApplication>::current(); }

bool NativeApplication::hasCurrent() { return Installed<NativeApplication>::has(); }

std::string NativeApplication::applicationVersion() {
#ifdef ZV_APPLICATION_VERSION
    std::string version = ZV_APPLICATION_VERSION;
    // A version defined as empty text counts as none and falls through to the default.
    if (!version.empty()) return version;
#endif
    return UNKNOWN_VERSION;
}

void NativeApplication::setSystemIdleMode(SystemIdleMode mode) {
    idleMode_ = mode;
    // Calling an empty std::function would throw, so without a callback the mode is only
    // remembered.
    if (keepAwake_) keepAwake_(mode == SystemIdleMode::KeepAwake);
}

void NativeApplication::notifyActivated() { announce(true); }

void NativeApplication::notifyDeactivated() { announce(false); }

void NativeApplication::announce(bool active) {
    if (active_ == active) return;
    // Set before the dispatch, so listeners that ask isActive() read the new state.
    active_ = active;
    Event event(active ? ACTIVATE : DEACTIVATE);
    dispatchEvent(event);
}

}  // namespace runtime
