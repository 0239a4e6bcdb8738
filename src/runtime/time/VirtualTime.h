// A virtual clock with its scheduler: time passes only through advance(), stepping from one due moment to the next.
#pragma once

#include "runtime/time/Scheduler.h"
#include "runtime/time/VirtualClock.h"

namespace runtime {

class VirtualTime {
public:
    VirtualTime();

    // Moves time forward by ms, running every timer and frame tick at its own moment on the way.
    void advance(double ms);
    // Runs what is due now (zero-delay timers, posted work) without moving time.
    void settle();
    double now() const { return clock_.now(); }

    VirtualClock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }

private:
    VirtualClock clock_;
    Scheduler scheduler_;
};

}  // namespace runtime
