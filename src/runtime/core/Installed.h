// The one instance of a run-wide service (scheduler, sound player, device facts) that the host installed.
//
// Hosts install their services for as long as they live; code above the runtime reaches them through
// current(). A service class names itself for the error message in a static SERVICE_NAME.
#pragma once

#include <string>

#include "runtime/core/Errors.h"

namespace runtime {

template <class Service>
class Installed {
public:
    static Service& current() {
        if (instance_ == nullptr) throw StateError(std::string("No ") + Service::SERVICE_NAME + " is installed.");
        return *instance_;
    }
    static bool has() { return instance_ != nullptr; }
    static void install(Service* service) { instance_ = service; }
    // Uninstalls the service only if it is still the installed one.
    static void uninstall(Service* service) {
        if (instance_ == service) instance_ = nullptr;
    }

private:
    static inline Service* instance_ = nullptr;
};

}  // namespace runtime
