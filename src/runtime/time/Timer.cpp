#include "runtime/time/Timer.h"

#include <cmath>
#include <utility>

#include "runtime/core/Errors.h"

namespace runtime {

Timer::Timer(double delayMs, std::uint32_t repeatCount) : delayMs_(delayMs), repeatCount_(repeatCount) {}

void Timer::start() {
    if (running_) return;
    if (weak_from_this().expired()) throw StateError("A Timer must be owned by a std::shared_ptr to start.");
    scheduler_ = &Scheduler::current();
    running_ = true;
    scheduleNextTick();
}

void Timer::stop() {
    running_ = false;
    if (!pending_) return;
    // Cancelling drops the scheduler's reference, which may be the last one.
    auto keepAlive = shared_from_this();
    scheduler_->cancel(std::exchange(pending_, TimerId{}));
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::scheduleNextTick() {
    if (!std::isfinite(delayMs_)) return;
    auto self = std::static_pointer_cast<Timer>(shared_from_this());
    pending_ = scheduler_->after(delayMs_, [self] { self->tick(); });
}

void Timer::tick() {
    pending_ = TimerId{};
    ++currentCount_;
    Event timerEvent(TIMER);
    dispatchEvent(timerEvent);
    // A listener that stopped the timer, or stopped and started it again, has decided what comes next.
    if (!running_ || pending_) return;
    if (repeatCount_ != 0 && currentCount_ >= repeatCount_) {
        running_ = false;
        Event completeEvent(TIMER_COMPLETE);
        dispatchEvent(completeEvent);
        return;
    }
    scheduleNextTick();
}

}  // namespace runtime
