/*
 * Appends each launched address to a list, or throws while set to fail and records nothing.
 */
#include "runtime/device/RecordingSystemBrowser.h"

#include "runtime/core/Errors.h"

namespace runtime {

void RecordingSystemBrowser::launch(const std::string& address) {
    if (failing_) throw StateError("The system browser could not be started.");
    opened_.push_back(address);
}

}  // namespace runtime
