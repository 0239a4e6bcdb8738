// Clips made from symbols: what each frame shows, key frames, stops and nested named instances.
#include "runtime/movie/SymbolClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/host/HeadlessHost.h"
#include "runtime/movie/MovieFixtures.h"

namespace runtime {
namespace {

// Milliseconds in one tick at 30 frames a second, about 33.3.
constexpr double FRAME = 1000.0 / 30;

class SymbolClipTest : public ::testing::Test {
protected:
    HeadlessHost host{100, 100};
    Movie frames = fixtures::movie("Frames.svg");
};

TEST_F(SymbolClipTest, EachFrameShowsItsOwnArtAboveWhatEveryFrameShows) {
    auto signal = host.stage().addChild(frames.instantiate("Signal"));
    ASSERT_EQ(signal->totalFrames(), 3);
    struct Sample {
        int x, y;
        std::uint32_t pixel[3];  // on frames 1, 2 and 3
    };
    const std::uint32_t dark = 0xFF222222, red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
    // Each point lies on the art of one frame: (15, 15) is green on frame 2 and dark on frames 1
    // and 3.
    const std::vector<Sample> samples{{5, 5, {red, dark, dark}}, {15, 15, {dark, green, dark}}, {25, 25, {dark, dark, blue}}};
    for (int frame = 1; frame <= 3; ++frame) {
        signal->gotoAndStop(frame);
        for (const Sample& sample : samples) {
            EXPECT_EQ(host.pixel(sample.x, sample.y), sample.pixel[frame - 1]) << "frame " << frame << " at " << sample.x << ", " << sample.y;
        }
    }
}

TEST_F(SymbolClipTest, AClipOfSeveralFramesPlaysAndLoops) {
    auto signal = host.stage().addChild(frames.instantiate("Signal"));
    std::vector<int> seen;
    for (int tick = 0; tick < 4; ++tick) {
        host.advance(FRAME);
        seen.push_back(signal->currentFrame());
    }
    // The frame is read after each advance, so the list starts at 2; the third tick wraps from 3
    // to 1.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2}));
}

TEST_F(SymbolClipTest, KeyedPropertiesChangeLinearlyBetweenKeyFramesAndTheClipStopsOnItsStopFrame) {
    auto slide = host.stage().addChild(frames.instantiate("Slide"));
    auto dot = slide->getChildByName("dot");
    ASSERT_NE(dot, nullptr);
    // Each frame is checked before the clock moves on: on frame 3, x is 10 + 10 * 2 = 30 and alpha
    // is 2 / 4 = 0.5.
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(slide->currentFrame(), frame);
        EXPECT_DOUBLE_EQ(dot->x(), 10 + 10 * (frame - 1));
        EXPECT_DOUBLE_EQ(dot->y(), 20);
        EXPECT_DOUBLE_EQ(dot->alpha(), (frame - 1) / 4.0);
        host.advance(FRAME);
    }
    host.advance(10 * FRAME);
    EXPECT_EQ(slide->currentFrame(), 5);
    EXPECT_FALSE(slide->isPlaying());
    // Half faded in, halfway along: the white dot over black shows grey where it stands on frame 3.
    slide->gotoAndStop(3);
    // White at alpha 0.5 over black gives 127.5 in each channel; the lowest byte is compared, with
    // room for rounding.
    const std::uint32_t pixel = host.pixel(30, 20);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 128, 3);
    EXPECT_EQ(host.pixel(45, 20), 0xFF000000u);
}

TEST_F(SymbolClipTest, ASymbolWithItsOwnFrameRateShowsEachFrameForSeveralTicks) {
    auto slide = host.stage().addChild(frames.instantiate("SlowSlide"));
    EXPECT_DOUBLE_EQ(slide->frameRate(), 10);
    EXPECT_DOUBLE_EQ(frames.instantiate("Slide")->frameRate(), 30);
    std::vector<int> seen;
    for (int tick = 1; tick <= 15; ++tick) {
        // Advancing to the absolute time tick * FRAME keeps rounding errors of single steps from
        // adding up and shifting a frame change by a tick.
        host.advance(tick * FRAME - host.time().now());
        seen.push_back(slide->currentFrame());
    }
    // At 10 frames a second a frame lasts three ticks, so the frame is tick / 3 + 1, rounded down:
    // ticks 1 and 2 show frame 1, tick 3 shows frame 2. Tick 15 would give 6, but the clip has
    // stopped on 5.
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5}));
    EXPECT_FALSE(slide->isPlaying());
    EXPECT_DOUBLE_EQ(slide->getChildByName("dot")->x(), 50);
}

TEST_F(SymbolClipTest, FramesCountFromWhatTheChildrenNameAndEveryListedStopStops) {
    auto steps = host.stage().addChild(frames.instantiate("Steps"));
    EXPECT_EQ(steps->totalFrames(), 4);
    auto early = steps->getChildByName("early");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(steps->getChildByName("late"), nullptr);
    // Three ticks would carry a playing clip from frame 1 to 4; finding it on 2 shows that the
    // first stop held.
    host.advance(3 * FRAME);
    EXPECT_EQ(steps->currentFrame(), 2);
    // The same pointer is expected: an instance that stays from one frame to the next is kept, not
    // made anew.
    EXPECT_EQ(steps->getChildByName("early"), early);
    // Playing on leaves the stop on frame 2; the next tick reaches frame 3, where "late" has taken
    // the place of "early".
    steps->play();
    host.advance(FRAME);
    auto late = steps->getChildByName("late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(steps->getChildByName("early"), nullptr);
    EXPECT_DOUBLE_EQ(late->x(), 5);
    // Without a stop on frame 4, three ticks from frame 3 would loop round to frame 2.
    host.advance(3 * FRAME);
    EXPECT_EQ(steps->currentFrame(), 4);
    EXPECT_EQ(steps->getChildByName("late"), late);
}

TEST_F(SymbolClipTest, ANestedInstanceKeepsWhereCodeMovedItWhenNoKeyPlacesIt) {
    auto steps = frames.instantiate("Steps");
    steps->gotoAndStop(3);
    auto late = steps->getChildByName("late");
    late->setX(40);
    // "late" is on both frames, and the move to 4 must not reset its x from 40 to the 5 it was
    // placed at.
    steps->gotoAndStop(4);
    EXPECT_DOUBLE_EQ(late->x(), 40);
}

}  // namespace
}  // namespace runtime
