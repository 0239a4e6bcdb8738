/*
 * Hands the given screen to the base class, which stores it.
 */
#include "runtime/device/HeadlessDeviceFacts.h"

namespace runtime {

HeadlessDeviceFacts::HeadlessDeviceFacts(ScreenFacts screen) { setScreen(screen); }

}  // namespace runtime
