/*
 * Counts fractional milliseconds since construction on steady_clock, so system time changes don't
 * affect it.
 */
#include "runtime/time/RealClock.h"

namespace runtime {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::now() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace runtime
