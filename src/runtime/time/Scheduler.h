// The main loop's time-driven work: timers, frame ticks and work handed over from other threads.
//
// Everything runs on the main thread inside runDue(); only post() may be called from another thread.
// One scheduler is current at a time (the host's); timers, tweens and loaders reach it through current().
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "runtime/time/Clock.h"

namespace runtime {

struct TimerId {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(TimerId, TimerId) = default;
};

struct FrameListenerId {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(FrameListenerId, FrameListenerId) = default;
};

class Scheduler {
public:
    using Callback = std::function<void()>;
    static constexpr double FRAME_RATE = 30;
    static constexpr const char* SERVICE_NAME = "scheduler";

    explicit Scheduler(Clock& clock, double frameRate = FRAME_RATE);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // The scheduler made current last (a new scheduler makes itself current); StateError when none.
    static Scheduler& current();
    static bool hasCurrent();
    void makeCurrent();

    Clock& clock() { return clock_; }
    double now() const { return clock_.now(); }
    double frameInterval() const { return frameInterval_; }
    std::uint64_t frameCount() const { return frameCount_; }

    // A one-shot timer; a delay of zero or less fires once the current event has been handled.
    TimerId after(double delayMs, Callback callback);
    // A repeating timer; a period that is not a positive number never fires.
    TimerId every(double periodMs, Callback callback);
    bool cancel(TimerId timer);
    bool isPending(TimerId timer) const;

    // Called on every frame tick, in the order added.
    FrameListenerId addFrameListener(Callback callback);
    bool removeFrameListener(FrameListenerId listener);

    // Thread-safe: runs the work on the main thread at the next runDue().
    void post(Callback work);

    // Runs, in time order, the posted work and every timer and frame tick due at the clock's time.
    void runDue();
    // The earliest time at which runDue() will have something to do.
    double nextDueTime() const;

private:
    struct Timer {
        std::uint64_t id;
        double period;  // 0 for one-shot timers
        Callback callback;
    };
    using DueKey = std::pair<double, std::uint64_t>;  // due time, then order of scheduling

    struct FrameListener {
        std::uint64_t id;
        Callback callback;
        bool removed = false;
    };

    void runPosted();
    void runNextTimer(double time);
    void runFrame();
    double nextFrameTime() const;

    Clock& clock_;
    double frameRate_;
    double frameInterval_;
    double frameOrigin_;
    std::uint64_t frameCount_ = 0;
    std::uint64_t nextSequence_ = 1;
    std::map<DueKey, Timer> timers_;
    std::map<std::uint64_t, DueKey> dueOfTimer_;
    std::vector<std::shared_ptr<FrameListener>> frameListeners_;
    mutable std::mutex postedMutex_;
    std::vector<Callback> posted_;
};

}  // namespace runtime
