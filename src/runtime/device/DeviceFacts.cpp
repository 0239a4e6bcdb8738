/*
 * Ties registration to lifetime: constructing a facts object installs it, destroying it uninstalls
 * it, and the static accessors ask the same Installed slot.
 */
#include "runtime/device/DeviceFacts.h"

#include "runtime/core/Installed.h"

namespace runtime {

DeviceFacts::DeviceFacts() { Installed<DeviceFacts>::install(this); }

DeviceFacts::~DeviceFacts() { Installed<DeviceFacts>::uninstall(this); }

DeviceFacts& DeviceFacts::current() { return Installed<DeviceFacts>::current(); }

bool DeviceFacts::hasCurrent() { return Installed<DeviceFacts>::has(); }

std::string DeviceFacts::versionText() const { return operatingSystemPrefix() + " " + RUNTIME_VERSION; }

}  // namespace runtime
