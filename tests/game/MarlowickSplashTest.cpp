// The sponsor's splash as a player meets it: it plays and waits on frame 235 for a touch, a touch on its
// logo skips to the end at any time, and it announces "complete" once, on frame 290.
#include "game/MarlowickSplash.h"

#include <gtest/gtest.h>

#include "ShellTestHost.h"

namespace game {
namespace {

class MarlowickSplashTest : public ::testing::Test {
protected:
    MarlowickSplashTest() {
        // As the menu shows it: covering the screen, centred.
        zorvi::util::Screen::fitToScreenSize(*splash, true);
        shell.stage().addChild(splash);
        splash->addEventListener(MarlowickSplash::COMPLETE, [this](runtime::Event&) { ++completions; });
    }

    // Runs frame ticks until the splash has played the given number of frames since it was made.
    void playFrames(int frames) {
        runtime::Scheduler& scheduler = shell.host().time().scheduler();
        const double target = static_cast<double>(scheduler.frameCount() + static_cast<std::uint64_t>(frames)) * 1000 / 30;
        shell.host().advance(target - shell.host().time().now());
    }
    void playTo(int frame) { playFrames(frame - 1 - static_cast<int>(shell.host().time().scheduler().frameCount())); }

    void tapCorner() { shell.host().tap(5, 5); }

    testing::ShellTestHost shell;
    std::shared_ptr<MarlowickSplash> splash = std::make_shared<MarlowickSplash>();
    int completions = 0;
};

TEST_F(MarlowickSplashTest, WaitsOnFrame235ForATouchAnywhereThenCompletesOnItsLastFrame) {
    playTo(100);
    tapCorner();  // before the wait, a touch beside the logo does nothing
    playFrames(400);
    EXPECT_EQ(splash->currentFrame(), MarlowickSplash::WAITS_FOR_TOUCH);
    EXPECT_FALSE(splash->isPlaying());
    EXPECT_TRUE(splash->showsHandCursor());
    EXPECT_EQ(completions, 0);

    tapCorner();
    playFrames(MarlowickSplash::LAST_FRAME - MarlowickSplash::WAITS_FOR_TOUCH - 1);
    EXPECT_EQ(completions, 0);
    playFrames(1);
    EXPECT_EQ(splash->currentFrame(), MarlowickSplash::LAST_FRAME);
    EXPECT_EQ(completions, 1);
    playFrames(60);
    EXPECT_EQ(splash->currentFrame(), MarlowickSplash::LAST_FRAME);
    EXPECT_EQ(completions, 1);
}

TEST_F(MarlowickSplashTest, TheLogoSettlesOnItsLastFrame) {
    playTo(MarlowickSplash::LOGO_SETTLES - 1);
    EXPECT_EQ(splash->marlowick()->currentFrame(), MarlowickSplash::LOGO_SETTLES - 1);
    playFrames(1);
    EXPECT_EQ(splash->marlowick()->currentFrame(), MarlowickSplash::LOGO_HELD_FRAME);
    playFrames(100);
    EXPECT_EQ(splash->marlowick()->currentFrame(), MarlowickSplash::LOGO_HELD_FRAME);
    EXPECT_EQ(splash->marlowick()->className(), "MarlowickSplashLogo");
}

TEST_F(MarlowickSplashTest, ATouchOnTheLogoSkipsToTheEndWhenever) {
    for (const int frame : {40, MarlowickSplash::WAITS_FOR_TOUCH}) {
        SCOPED_TRACE(frame);
        splash->gotoAndPlay(1);
        completions = 0;
        playTo(static_cast<int>(shell.host().time().scheduler().frameCount()) + frame);
        shell.tapOn(*splash->marlowick());
        EXPECT_EQ(splash->currentFrame(), MarlowickSplash::LAST_FRAME - 1);
        playFrames(1);
        EXPECT_EQ(splash->currentFrame(), MarlowickSplash::LAST_FRAME);
        EXPECT_EQ(completions, 1);
    }
}

}  // namespace
}  // namespace game
