/*
 * Drives the scheduler with a virtual clock and records what runs, in which order and at what
 * time. Work is queued first and runs only inside advance() or settle(), on the calling thread, so
 * plain local variables serve as the log.
 */
#include "runtime/time/Scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/time/VirtualTime.h"

namespace runtime {
namespace {

// Ticks fall on multiples of 1000 / 30 ms. The 31st is due at 1033.3 ms, so it is still missing at
// 1033 and there at 1034.
TEST(SchedulerTest, FrameTicksComeThirtyTimesASecond) {
    VirtualTime time;
    int frames = 0;
    time.scheduler().addFrameListener([&] { ++frames; });
    time.advance(1000);
    EXPECT_EQ(frames, 30);
    time.advance(33);
    EXPECT_EQ(frames, 30);
    time.advance(1);
    EXPECT_EQ(frames, 31);
}

// Timers due at the same moment run in the order they were added, and now() inside a callback
// gives the timer's own moment, not the 100 ms that advance() is heading for.
TEST(SchedulerTest, TimersFireAtTheirOwnMomentInOrder) {
    VirtualTime time;
    std::vector<std::string> fired;
    std::vector<double> at;
    auto& scheduler = time.scheduler();
    scheduler.after(50, [&] { fired.push_back("late"); at.push_back(scheduler.now()); });
    scheduler.after(20, [&] { fired.push_back("early"); at.push_back(scheduler.now()); });
    scheduler.after(20, [&] { fired.push_back("early too"); at.push_back(scheduler.now()); });
    time.advance(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "early too", "late"}));
    EXPECT_EQ(at, (std::vector<double>{20, 20, 50}));
}

TEST(SchedulerTest, ZeroDelayRunsAfterTheCurrentWorkWithoutTimePassing) {
    VirtualTime time;
    std::vector<std::string> order;
    auto& scheduler = time.scheduler();
    scheduler.after(10, [&] {
        scheduler.after(0, [&] { order.push_back("later"); });
        order.push_back("now");
    });
    time.advance(10);
    EXPECT_EQ(order, (std::vector<std::string>{"now", "later"}));
    EXPECT_EQ(time.now(), 10);
}

TEST(SchedulerTest, RepeatingTimersKeepTheirPeriodAndCanCancelThemselves) {
    VirtualTime time;
    auto& scheduler = time.scheduler();
    std::vector<double> ticks;
    TimerId timer;
    // The callback reads `timer` by reference, since the id is assigned only when every() returns;
    // no tick can come before advance().
    timer = scheduler.every(100, [&] {
        ticks.push_back(scheduler.now());
        if (ticks.size() == 3) scheduler.cancel(timer);
    });
    time.advance(1000);
    EXPECT_EQ(ticks, (std::vector<double>{100, 200, 300}));
    EXPECT_FALSE(scheduler.isPending(timer));
}

TEST(SchedulerTest, ARepeatingTimerWithoutAPositivePeriodNeverFires) {
    VirtualTime time;
    int ticks = 0;
    time.scheduler().every(std::nan(""), [&] { ++ticks; });
    // A period of zero would be due again at the same moment without end.
    time.scheduler().every(0, [&] { ++ticks; });
    time.advance(1000);
    EXPECT_EQ(ticks, 0);
}

TEST(SchedulerTest, PostedWorkRunsOnTheNextTick) {
    VirtualTime time;
    bool ran = false;
    time.scheduler().post([&] { ran = true; });
    EXPECT_FALSE(ran);
    time.settle();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace runtime
