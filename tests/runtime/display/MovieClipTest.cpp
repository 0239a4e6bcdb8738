/*
 * Checks how movie clips move through their frames, run frame scripts and swap children. A virtual
 * clock drives the stage's frame tick, so each test decides exactly how many ticks pass and
 * nothing waits for real time. Most clips are never put on the stage, yet they advance with it.
 * Going to a frame takes effect inside the call, while playing moves on with the ticks.
 */
#include "runtime/display/MovieClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/ChildFramesTimeline.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/time/VirtualTime.h"

namespace runtime {
namespace {

ShapePtr named(const std::string& name) {
    auto shape = std::make_shared<Shape>();
    shape->setName(name);
    return shape;
}

// Frame ticks of a virtual clock, as the hosts wire them.
class MovieClipTest : public ::testing::Test {
protected:
    // Declared before the stage, so the clock exists when the constructor hooks the stage's tick
    // to it.
    VirtualTime time;
    StagePtr stage = std::make_shared<Stage>(100, 100);

    MovieClipTest() {
        time.scheduler().addFrameListener([this] { stage->frameTick(); });
    }
    // Converts ticks to milliseconds of virtual time, 1000 / FRAME_RATE for each.
    void ticks(int count) { time.advance(count * 1000.0 / Stage::FRAME_RATE); }

    // Frames are numbered from 1, and each holds one newly made shape, so no child is carried over
    // between them.
    static std::shared_ptr<ChildFramesTimeline> framesOf(int count) {
        auto timeline = std::make_shared<ChildFramesTimeline>();
        for (int frame = 1; frame <= count; ++frame) timeline->addFrame({named("frame" + std::to_string(frame))});
        return timeline;
    }
};

TEST_F(MovieClipTest, APlayingClipMovesOnEachTickAndLoops) {
    auto clip = std::make_shared<MovieClip>(framesOf(3));
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->totalFrames(), 3);
    std::vector<int> frames;
    for (int tick = 0; tick < 4; ++tick) {
        ticks(1);
        frames.push_back(clip->currentFrame());
    }
    // The first tick already moves to frame 2, and after frame 3 the clip starts again at 1.
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 1, 2}));
    clip->stop();
    ticks(3);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(MovieClipTest, ASlowerClipMovesOnAtOnlySomeTicksAndAGoToStartsItsFrameAfresh) {
    auto clip = std::make_shared<MovieClip>(framesOf(10));
    clip->setFrameRate(7.5);  // one frame every four ticks
    std::vector<int> frames;
    for (int tick = 0; tick < 9; ++tick) {
        ticks(1);
        frames.push_back(clip->currentFrame());
    }
    // Every fourth tick moves the clip, at ticks 4 and 8. Tick 9 leaves one tick towards the next
    // frame.
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 3, 3}));
    // Paused and played on: the ticks it had earned still count.
    clip->stop();
    ticks(5);
    clip->play();
    // The five ticks while stopped earn nothing. The one left from before and these three make
    // four, so the clip reaches frame 4.
    ticks(3);
    EXPECT_EQ(clip->currentFrame(), 4);
    // Going to a frame drops ticks already earned, so frame 8 is held for a full four ticks.
    clip->gotoAndPlay(8);
    ticks(3);
    EXPECT_EQ(clip->currentFrame(), 8);
    ticks(1);
    EXPECT_EQ(clip->currentFrame(), 9);
}

TEST_F(MovieClipTest, AFrameRateStaysBetweenOneAndTheStages) {
    MovieClip clip;
    EXPECT_DOUBLE_EQ(clip.frameRate(), Stage::FRAME_RATE);
    // Rates outside the range go to the nearer end. NaN compares false with everything, so it
    // needs an answer of its own, which is the stage's rate.
    const std::pair<double, double> cases[] = {{12, 12}, {60, Stage::FRAME_RATE}, {0, 1}, {-5, 1}, {std::nan(""), Stage::FRAME_RATE}};
    for (const auto& [asked, kept] : cases) {
        clip.setFrameRate(asked);
        EXPECT_DOUBLE_EQ(clip.frameRate(), kept) << asked;
    }
}

TEST_F(MovieClipTest, FrameScriptsRunOnceEachTimeTheirFrameIsEntered) {
    auto clip = std::make_shared<MovieClip>(framesOf(4));
    std::vector<std::string> runs;
    for (int frame = 1; frame <= 4; ++frame) clip->addFrameScript(frame, [&runs, frame] { runs.push_back("f" + std::to_string(frame)); });
    // A second script on the same frame: both run, and this one stops the clip, so the remaining
    // ticks change nothing.
    clip->addFrameScript(3, [&] { clip->stop(); });
    ticks(5);
    EXPECT_EQ(runs, (std::vector<std::string>{"f1", "f2", "f3"}));
    EXPECT_EQ(clip->currentFrame(), 3);

    runs.clear();
    clip->gotoAndStop(3);  // already there: nothing entered
    clip->gotoAndStop(1);
    clip->gotoAndPlay(4);
    // Playing on from the last frame wraps to frame 1, which counts as entering it and runs its
    // script again.
    ticks(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"f1", "f4", "f1"}));
    clip->nextFrame();
    clip->prevFrame();
    clip->prevFrame();  // at the first frame already
    EXPECT_EQ(runs, (std::vector<std::string>{"f1", "f4", "f1", "f2", "f1"}));
}

TEST_F(MovieClipTest, AScriptOnTheFirstFrameRunsAtTheFirstTickBeforeThePlayheadMoves) {
    auto clip = std::make_shared<MovieClip>(framesOf(5));
    int runs = 0;
    // If the playhead moved first, the clip would be on frame 2 before this stop took effect. The
    // later ticks do not run the script again, because the frame is not entered anew.
    clip->addFrameScript(1, [&] {
        ++runs;
        clip->stop();
    });
    ticks(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(MovieClipTest, AScriptThatGoesElsewhereEndsItsFramesTurn) {
    auto clip = std::make_shared<MovieClip>(framesOf(10));
    std::vector<std::string> runs;
    // The jump runs the script of frame 9 at once, from within this one. When it returns, the clip
    // is no longer on frame 2, so that frame's other script is skipped.
    clip->addFrameScript(2, [&] { clip->gotoAndStop(9); });
    clip->addFrameScript(2, [&] { runs.push_back("second script of frame 2"); });
    clip->addFrameScript(9, [&] { runs.push_back("f9"); });
    clip->gotoAndPlay(2);
    EXPECT_EQ(runs, (std::vector<std::string>{"f9"}));
    EXPECT_EQ(clip->currentFrame(), 9);
}

TEST_F(MovieClipTest, GoingOutsideTheFramesStopsAtTheNearestEnd) {
    auto clip = std::make_shared<MovieClip>(framesOf(3));
    clip->gotoAndStop(7);
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->gotoAndStop(0);
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(MovieClipTest, ChildrenThatPersistAcrossFramesKeepTheirIdentityAndState) {
    auto door = named("door");
    auto knob = named("knob");
    auto glow = named("glow");
    auto timeline = std::make_shared<ChildFramesTimeline>();
    timeline->addFrame({door, knob});
    // An entry without a placement leaves the child's position alone, while the knob is moved to
    // (5, 6). The glow goes between two children that stay.
    timeline->addFrame({{{door, std::nullopt}, {glow, std::nullopt}, {knob, ChildFramesTimeline::Placement{5, 6}}}});
    timeline->addFrame({knob});
    auto clip = std::make_shared<MovieClip>(timeline);
    auto added = clip->addChild(named("added by code"));
    door->setAlpha(0.5);

    auto names = [&] {
        std::vector<std::string> result;
        for (int i = 0; i < clip->numChildren(); ++i) result.push_back(clip->getChildAt(i)->name());
        return result;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"door", "knob", "added by code"}));
    clip->gotoAndStop(2);
    // Timeline children are put in the order of their frame, and the child added by code stays
    // above them.
    EXPECT_EQ(names(), (std::vector<std::string>{"door", "glow", "knob", "added by code"}));
    EXPECT_EQ(clip->getChildByName("door"), door);
    // The alpha set by code survives the frame change because the same object is kept, not made
    // again.
    EXPECT_EQ(door->alpha(), 0.5);
    EXPECT_EQ(knob->x(), 5);
    clip->gotoAndStop(3);
    EXPECT_EQ(names(), (std::vector<std::string>{"knob", "added by code"}));
    EXPECT_EQ(door->parent(), nullptr);
    clip->gotoAndStop(1);
    // The door was taken out in frame 3, but the timeline still holds it, so going back brings the
    // very same object.
    EXPECT_EQ(clip->getChildAt(0), door);
}

TEST_F(MovieClipTest, NestedClipsRunTheirOwnTimelinesOnOrOffTheStage) {
    auto outer = std::make_shared<MovieClip>(framesOf(2));
    // Added by code and not by the timeline, and its parent is stopped, which must not hold it
    // back: two ticks take it from 1 to 3.
    auto inner = outer->addChild(std::make_shared<MovieClip>(framesOf(5)));
    outer->stop();
    stage->addChild(outer);
    auto loose = std::make_shared<MovieClip>(framesOf(5));
    ticks(2);
    EXPECT_EQ(outer->currentFrame(), 1);
    EXPECT_EQ(inner->currentFrame(), 3);
    EXPECT_EQ(loose->currentFrame(), 3);
}

TEST_F(MovieClipTest, EnterFrameReachesEveryListenerShownOrNot) {
    auto shown = stage->addChild(named("shown"));
    auto loose = named("loose");
    int shownTicks = 0, looseTicks = 0;
    shown->addEventListener(DisplayObject::ENTER_FRAME, [&](Event&) { ++shownTicks; });
    loose->addEventListener(DisplayObject::ENTER_FRAME, [&](Event&) { ++looseTicks; });
    // All 30 ticks pass in a single advance of the clock, and each must still be delivered
    // separately.
    ticks(30);
    EXPECT_EQ(shownTicks, 30);
    EXPECT_EQ(looseTicks, 30);
}

TEST_F(MovieClipTest, SilencingSetsTheVolumeWithinItsRange) {
    MovieClip clip;
    clip.setSoundVolume(0);
    EXPECT_EQ(clip.soundVolume(), 0);
    clip.setSoundVolume(3);
    // Volume is kept between 0 and 1, so 3 becomes 1.
    EXPECT_EQ(clip.soundVolume(), 1);
}

}  // namespace
}  // namespace runtime
