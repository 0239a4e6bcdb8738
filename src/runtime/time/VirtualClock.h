// A clock that only moves when told to, so that tests run the same way every time.
#pragma once

#include "runtime/time/Clock.h"

namespace runtime {

class VirtualClock : public Clock {
public:
    double now() const override { return now_; }
    bool catchesUpOnFrames() const override { return true; }
    // Moves the clock to time; a time in the past is ignored, the clock never runs backwards.
    void setNow(double time);

private:
    double now_ = 0;
};

}  // namespace runtime
