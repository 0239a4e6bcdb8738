/*
 * Moves the clock to each due moment in turn and runs what is due there, ending at the target
 * time.
 */
#include "runtime/time/VirtualTime.h"

namespace runtime {

VirtualTime::VirtualTime() : scheduler_(clock_) {}

void VirtualTime::advance(double ms) {
    const double target = clock_.now() + ms;
    settle();
    // Asked again after every run, since a callback may have scheduled more work before the
    // target.
    for (double due = scheduler_.nextDueTime(); due <= target; due = scheduler_.nextDueTime()) {
        clock_.setNow(due);
        scheduler_.runDue();
    }
    clock_.setNow(target);
    scheduler_.runDue();
}

void VirtualTime::settle() { scheduler_.runDue(); }

}  // namespace runtime
