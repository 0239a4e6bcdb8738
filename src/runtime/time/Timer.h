// A timer object: sends "timer" every delay milliseconds and "timerComplete" after its last repeat.
//
// Ownership: while running, the scheduler holds the timer, so its listeners keep being called when
// nobody else holds it; stop it to let it go. A timer must be owned by a std::shared_ptr to start,
// and the scheduler it was started on must outlive it.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/core/EventDispatcher.h"
#include "runtime/time/Scheduler.h"

namespace runtime {

class Timer : public EventDispatcher {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    // repeatCount 0 repeats forever. A delay of zero (or less) fires once the current event has been
    // handled; a delay that is not a finite number never fires.
    explicit Timer(double delayMs, std::uint32_t repeatCount = 0);

    // Starts on the current scheduler; nothing when already running. A StateError when no
    // std::shared_ptr owns the timer.
    void start();
    // Stops ticking and keeps the count.
    void stop();
    // Stops and sets the count back to zero.
    void reset();

    bool running() const { return running_; }
    std::uint32_t currentCount() const { return currentCount_; }
    double delay() const { return delayMs_; }
    std::uint32_t repeatCount() const { return repeatCount_; }

    std::string className() const override { return "Timer"; }

private:
    void scheduleNextTick();
    void tick();

    double delayMs_;
    std::uint32_t repeatCount_;
    std::uint32_t currentCount_ = 0;
    bool running_ = false;
    Scheduler* scheduler_ = nullptr;
    TimerId pending_;
};

using TimerPtr = std::shared_ptr<Timer>;

}  // namespace runtime
