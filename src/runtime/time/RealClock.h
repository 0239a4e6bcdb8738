// The wall clock of the desktop program, monotonic.
#pragma once

#include <chrono>

#include "runtime/time/Clock.h"

namespace runtime {

class RealClock : public Clock {
public:
    RealClock();
    double now() const override;
    bool catchesUpOnFrames() const override { return false; }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace runtime
