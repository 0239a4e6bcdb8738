/*
 * Keeps the latest time it has been given, starting from zero.
 */
#include "runtime/time/VirtualClock.h"

namespace runtime {

void VirtualClock::setNow(double time) {
    if (time > now_) now_ = time;
}

}  // namespace runtime
