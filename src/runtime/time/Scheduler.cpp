/*
 * Keeps timers in a map ordered by due time and then sequence number, so the first entry is the
 * next to fire; dueOfTimer_ finds an entry by timer id, and the two maps must change together.
 * runDue() runs the posted work, then picks the earlier of the next timer and the next frame tick
 * until neither is due. Callbacks may add or cancel timers and listeners meanwhile.
 */
#include "runtime/time/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/core/Installed.h"

namespace runtime {

namespace {
// Bounds the work of one runDue() so that a timer that keeps rescheduling itself at once cannot hang the loop.
constexpr int MAX_TIMERS_PER_RUN = 100000;
}  // namespace

// The first tick falls one interval after construction. The clock is held by reference and must
// outlive the scheduler.
Scheduler::Scheduler(Clock& clock, double frameRate)
    : clock_(clock), frameRate_(frameRate), frameInterval_(1000.0 / frameRate), frameOrigin_(clock.now()) {
    makeCurrent();
}

Scheduler::~Scheduler() { Installed<Scheduler>::uninstall(this); }

Scheduler& Scheduler::current() { return Installed<Scheduler>::current(); }

bool Scheduler::hasCurrent() { return Installed<Scheduler>::has(); }

void Scheduler::makeCurrent() { Installed<Scheduler>::install(this); }

TimerId Scheduler::after(double delayMs, Callback callback) {
    std::uint64_t id = nextSequence_++;
    double delay = std::isfinite(delayMs) && delayMs > 0 ? delayMs : 0;
    DueKey key{now() + delay, id};
    timers_.emplace(key, Timer{id, 0, std::move(callback)});
    dueOfTimer_.emplace(id, key);
    return TimerId{id};
}

TimerId Scheduler::every(double periodMs, Callback callback) {
    std::uint64_t id = nextSequence_++;
    bool fires = std::isfinite(periodMs) && periodMs > 0;
    // A timer that never fires is still stored, at infinity, so isPending() and cancel() work on
    // it.
    DueKey key{fires ? now() + periodMs : std::numeric_limits<double>::infinity(), id};
    timers_.emplace(key, Timer{id, fires ? periodMs : 0, std::move(callback)});
    dueOfTimer_.emplace(id, key);
    return TimerId{id};
}

bool Scheduler::cancel(TimerId timer) {
    auto it = dueOfTimer_.find(timer.id);
    if (it == dueOfTimer_.end()) return false;
    timers_.erase(it->second);
    dueOfTimer_.erase(it);
    return true;
}

bool Scheduler::isPending(TimerId timer) const { return dueOfTimer_.count(timer.id) != 0; }

FrameListenerId Scheduler::addFrameListener(Callback callback) {
    auto listener = std::make_shared<FrameListener>(FrameListener{nextSequence_++, std::move(callback)});
    frameListeners_.push_back(listener);
    return FrameListenerId{listener->id};
}

// Erasing alone would not stop a call from the snapshot that runFrame() is going through, so the
// listener is marked as well.
bool Scheduler::removeFrameListener(FrameListenerId listener) {
    for (auto it = frameListeners_.begin(); it != frameListeners_.end(); ++it) {
        if ((*it)->id == listener.id) {
            (*it)->removed = true;
            frameListeners_.erase(it);
            return true;
        }
    }
    return false;
}

void Scheduler::post(Callback work) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
}

void Scheduler::runDue() {
    runPosted();
    // Read once, so on a moving clock whatever falls due during the callbacks waits for the next
    // call.
    const double time = now();
    for (int budget = MAX_TIMERS_PER_RUN; budget > 0; --budget) {
        double timerDue = timers_.empty() ? std::numeric_limits<double>::infinity() : timers_.begin()->first.first;
        double frameDue = nextFrameTime();
        if (std::min(timerDue, frameDue) > time) break;
        // At equal times the timer goes before the frame tick.
        if (timerDue <= frameDue) {
            runNextTimer(time);
            continue;
        }
        runFrame();
        // At 30 ticks a second from origin 0, a first tick run at 500 ms moves the origin to about
        // 466.7, so the second comes at 533.3.
        if (!clock_.catchesUpOnFrames() && nextFrameTime() <= time) {
            // A real clock that fell behind skips the missed ticks instead of running them back to back.
            frameOrigin_ = time - static_cast<double>(frameCount_) * frameInterval_;
        }
    }
}

double Scheduler::nextDueTime() const {
    double due = nextFrameTime();
    if (!timers_.empty()) due = std::min(due, timers_.begin()->first.first);
    {
        std::lock_guard lock(postedMutex_);
        if (!posted_.empty()) due = std::min(due, now());
    }
    return due;
}

void Scheduler::runPosted() {
    std::vector<Callback> work;
    {
        std::lock_guard lock(postedMutex_);
        // The callbacks run outside the lock, so they may call post() themselves; that work waits
        // for the next runDue().
        work.swap(posted_);
    }
    for (auto& callback : work) callback();
}

void Scheduler::runNextTimer(double time) {
    auto it = timers_.begin();
    DueKey key = it->first;
    Timer timer = std::move(it->second);
    timers_.erase(it);
    dueOfTimer_.erase(timer.id);
    if (timer.period > 0) {
        // Reschedule before running, so that the callback may cancel its own timer.
        DueKey next{key.first + timer.period, nextSequence_++};
        // On a real clock missed periods are dropped: a 100 ms timer due at 100 but run at 350
        // goes next at 450, not 200.
        if (!clock_.catchesUpOnFrames() && next.first <= time) next.first = time + timer.period;
        // The id stays the same, so the caller's TimerId remains valid. The callback is copied, so
        // cancelling the timer from inside it does not destroy the function being run.
        timers_.emplace(next, Timer{timer.id, timer.period, timer.callback});
        dueOfTimer_.emplace(timer.id, next);
    }
    timer.callback();
}

void Scheduler::runFrame() {
    ++frameCount_;
    // Listeners added during the tick are not in the copy and wait for the next one.
    const auto snapshot = frameListeners_;
    for (const auto& listener : snapshot) {
        if (!listener->removed) listener->callback();
    }
}

double Scheduler::nextFrameTime() const {
    // Multiplying before dividing keeps whole seconds exact: tick 30 falls on 1000 ms, not just after it.
    return frameOrigin_ + static_cast<double>(frameCount_ + 1) * 1000.0 / frameRate_;
}

}  // namespace runtime
