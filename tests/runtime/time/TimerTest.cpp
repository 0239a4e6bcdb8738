/*
 * Covers the life of a timer: ticking, completing, stopping, restarting, and how long the object
 * stays alive. makeTimer() attaches listeners that write each event with its virtual time into
 * `events`, so a test reads as a start, an advance and a comparison of texts such as "timer@100".
 * A timer runs on whichever scheduler is current, which the VirtualTime in the fixture or in a
 * test provides.
 */
#include "runtime/time/Timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/core/Value.h"
#include "runtime/time/VirtualTime.h"

namespace runtime {
namespace {

// Records every event of a timer with the virtual time it came at.
class TimerTest : public ::testing::Test {
protected:
    VirtualTime time;
    std::vector<std::string> events;

    TimerPtr makeTimer(double delayMs, std::uint32_t repeatCount) {
        auto timer = std::make_shared<Timer>(delayMs, repeatCount);
        for (const char* type : {Timer::TIMER, Timer::TIMER_COMPLETE}) {
            timer->addEventListener(type, [this, type](Event&) {
                // The time is asked of the current scheduler rather than of the fixture's `time`,
                // because a test may put a clock of its own in place. The listener captures no
                // pointer to the timer, so it does not keep it alive.
                events.push_back(std::string(type) + "@" + Value::numberToText(Scheduler::current().now()));
            });
        }
        return timer;
    }
};

TEST_F(TimerTest, RepeatCountsDecideHowOftenItTicksAndWhenItCompletes) {
    struct Case {
        double delay;
        std::uint32_t repeatCount;
        double runFor;
        std::vector<std::string> expected;
        bool runningAfter;
    };
    // A repeat count of 0 means no end. Otherwise the completion follows the last tick at the same
    // moment, as with 3 ticks of 100 ms: both "timer@300" and "timerComplete@300".
    const Case cases[] = {
        {100, 1, 500, {"timer@100", "timerComplete@100"}, false},
        {100, 3, 500, {"timer@100", "timer@200", "timer@300", "timerComplete@300"}, false},
        {250, 0, 1000, {"timer@250", "timer@500", "timer@750", "timer@1000"}, true},
        {100, 3, 250, {"timer@100", "timer@200"}, true},
    };
    for (const auto& c : cases) {
        // A fresh clock lets each case count its times from zero.
        VirtualTime caseTime;  // current while the case runs
        events.clear();
        auto timer = makeTimer(c.delay, c.repeatCount);
        timer->start();
        caseTime.advance(c.runFor);
        EXPECT_EQ(events, c.expected) << c.delay << " x " << c.repeatCount;
        EXPECT_EQ(timer->running(), c.runningAfter) << c.delay << " x " << c.repeatCount;
        // A finished timer has one entry that is no tick, its completion: four entries stand for
        // three ticks.
        EXPECT_EQ(timer->currentCount(), c.expected.size() - (c.runningAfter ? 0 : 1));
    }
}

TEST_F(TimerTest, StartingTwiceDoesNotDoubleTheTicks) {
    auto timer = makeTimer(100, 0);
    timer->start();
    time.advance(50);
    // Ignored while running: a second stream, or a period begun anew, would show as a tick at 150
    // ms.
    timer->start();
    time.advance(150);
    EXPECT_EQ(events, (std::vector<std::string>{"timer@100", "timer@200"}));
}

TEST_F(TimerTest, AListenerThatStopsTheTimerEndsItWithoutCompletion) {
    auto timer = makeTimer(100, 5);
    timer->addEventListener(Timer::TIMER, [&](Event&) {
        if (timer->currentCount() == 2) timer->stop();
    });
    timer->start();
    time.advance(1000);
    EXPECT_EQ(events, (std::vector<std::string>{"timer@100", "timer@200"}));
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(timer->currentCount(), 2u);

    // Started again it counts on from where it stopped and completes after the fifth tick.
    events.clear();
    // Two of the five ticks are used up and the clock stands at 1000, so three more follow.
    timer->start();
    time.advance(1000);
    EXPECT_EQ(events, (std::vector<std::string>{"timer@1100", "timer@1200", "timer@1300", "timerComplete@1300"}));
}

TEST_F(TimerTest, AListenerThatRestartsTheTimerGetsOneTickStreamNotTwo) {
    auto timer = makeTimer(100, 2);
    bool restarted = false;
    // The restart happens in the middle of the tick at 100 ms and sets the count back to zero, so
    // two full ticks follow, at 200 and 300. If the timer also went on with its old schedule after
    // the listener returned, ticks would come in pairs.
    timer->addEventListener(Timer::TIMER, [&](Event&) {
        if (restarted) return;
        restarted = true;
        timer->reset();
        timer->start();
    });
    timer->start();
    time.advance(1000);
    EXPECT_EQ(events, (std::vector<std::string>{"timer@100", "timer@200", "timer@300", "timerComplete@300"}));
}

// Ticks came at 100 and 200 ms; the one due at 300 must not follow the reset.
TEST_F(TimerTest, ResetStopsAndClearsTheCount) {
    auto timer = makeTimer(100, 0);
    timer->start();
    time.advance(250);
    timer->reset();
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(timer->currentCount(), 0u);
    time.advance(1000);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TimerTest, AZeroDelayFiresOnceTheCurrentEventIsHandled) {
    auto timer = makeTimer(0, 1);
    // Started from inside a callback, to show that start() does not fire the tick itself:
    // "started" is logged first, though the clock stays at 10.
    time.scheduler().after(10, [&] {
        timer->start();
        events.push_back("started");
    });
    time.advance(10);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "timer@10", "timerComplete@10"}));
}

TEST_F(TimerTest, ADelayThatIsNotANumberNeverFires) {
    auto timer = makeTimer(std::nan(""), 0);
    timer->start();
    time.advance(100000);
    EXPECT_TRUE(events.empty());
    // It still counts as running, although no tick will ever end it.
    EXPECT_TRUE(timer->running());
}

TEST_F(TimerTest, ARunningTimerLivesOnWithoutHoldersUntilStopped) {
    int ticks = 0;
    std::weak_ptr<Timer> watched;
    {
        auto timer = std::make_shared<Timer>(100, 0);
        // The listener reaches the timer through the event. Capturing the shared pointer would
        // make the timer own itself through its listener, and `watched` would never expire.
        timer->addEventListener(Timer::TIMER, [&](Event& event) {
            if (++ticks == 3) static_cast<Timer*>(event.currentTarget())->stop();
        });
        timer->start();
        watched = timer;
    }
    time.advance(150);
    EXPECT_FALSE(watched.expired());
    time.advance(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(watched.expired());
}

TEST_F(TimerTest, ACompletedTimerIsReleased) {
    // Only a weak pointer leaves the lambda, so from here on the running timer has to keep itself
    // alive until it completes at 200 ms.
    std::weak_ptr<Timer> watched = [&] {
        auto timer = makeTimer(100, 2);
        timer->start();
        return std::weak_ptr<Timer>(timer);
    }();
    time.advance(200);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(events.back(), "timerComplete@200");
}

// A running timer holds on to itself through a shared pointer, which an object on the stack cannot
// give, so start() throws and leaves it stopped.
TEST_F(TimerTest, ATimerNotOwnedBySharedPointerRefusesToStart) {
    Timer timer(100, 1);
    EXPECT_THROW(timer.start(), StateError);
    EXPECT_FALSE(timer.running());
}

}  // namespace
}  // namespace runtime
