// The intro and the outro as the animation manager plays them: a pace a player can follow, and on the
// last scripted frame every sound stopped, the clip stopped there and "complete" announced once.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "game/ShellTestHost.h"
#include "game/Intro.h"
#include "game/Outro.h"
#include "game/SharedSettings.h"
#include "runtime/assets/EmbeddedFiles.h"
#include "runtime/sound/SoundPlayer.h"

namespace game {
namespace {

struct CutScene {
    std::string name;
    std::function<std::shared_ptr<CutSceneClip>()> make;
    int lastFrame;
    // How long it plays before it completes, at its own pace.
    double seconds;
};

// Named in test names and failures by its name alone.
void PrintTo(const CutScene& shown, std::ostream* out) { *out << shown.name; }

class CutScenesTest : public ::testing::TestWithParam<CutScene> {
protected:
    // Runs the stage's frame ticks up to the tick of the given number since the start.
    void runToTick(int tick) {
        shell.host().advance(tick * 1000.0 / runtime::Stage::FRAME_RATE - shell.host().time().now());
    }

    testing::ShellTestHost shell;
};

TEST_P(CutScenesTest, PlaysAtItsOwnPaceAndEndsOnItsLastScriptedFrameInSilence) {
    const CutScene& cutScene = GetParam();
    runtime::SoundPlayer& player = shell.host().soundPlayer();
    player.registerSound("BackgroundMusic", runtime::EmbeddedFiles::bytes("sounds/BackgroundMusic.ogg"));
    const runtime::SoundPlaybackPtr music = player.play("BackgroundMusic", 1, runtime::SoundPlayer::FOREVER);

    const std::shared_ptr<CutSceneClip> clip = cutScene.make();
    EXPECT_EQ(clip->lastScriptedFrame(), cutScene.lastFrame);
    int completions = 0;
    clip->addEventListener(CutSceneClip::COMPLETE, [&](runtime::Event&) {
        EXPECT_EQ(clip->currentFrame(), cutScene.lastFrame);
        EXPECT_FALSE(music->isPlaying());
        ++completions;
    });
    shell.stage().addChild(clip);

    const int lastTick = static_cast<int>(std::lround(cutScene.seconds * runtime::Stage::FRAME_RATE));
    runToTick(lastTick - 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(clip->currentFrame(), cutScene.lastFrame - 1);
    EXPECT_TRUE(music->isPlaying());
    runToTick(lastTick);
    EXPECT_EQ(completions, 1);
    runToTick(lastTick + 90);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(clip->currentFrame(), cutScene.lastFrame);
    EXPECT_FALSE(clip->isPlaying());
}

// The intro's 14 frames at 6 a second, the outro's 51 at 10: frame n is entered after n - 1 frames.
INSTANTIATE_TEST_SUITE_P(
    GameCutScenes, CutScenesTest,
    ::testing::Values(CutScene{"Intro", [] { return std::make_shared<Intro>(); }, Intro::LAST_FRAME, 13.0 / 6},
                      CutScene{"Outro", [] { return std::make_shared<Outro>(); }, Outro::LAST_FRAME, 50.0 / 10}),
    [](const ::testing::TestParamInfo<CutScene>& shown) { return shown.param.name; });

TEST(CutSceneSettingsTest, TheSettingsMakeANewIntroForEveryGame) {
    testing::ShellTestHost shell;
    const auto settings = SharedSettings::getSettings();
    const auto* intro = std::get_if<zorvi::gameplay::CutSceneClass>(&settings->introName);
    ASSERT_NE(intro, nullptr);
    const auto first = (*intro)();
    EXPECT_EQ(first->className(), "Intro");
    EXPECT_NE((*intro)(), first);
}

}  // namespace
}  // namespace game
