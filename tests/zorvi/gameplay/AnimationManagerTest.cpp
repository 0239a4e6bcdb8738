// Cut-scenes on the fixture game: the layers they cover, one at a time, "complete" after the cut-scene's
// own, a next one started from within it, videos, pauses, and what play refuses.
#include "zorvi/gameplay/AnimationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Timeline.h"
#include "runtime/video/TestClip.h"
#include "support/game/FixtureGame.h"
#include "zorvi/util/VideoSprite.h"
#include "zorvi/view/base/GameView.h"

namespace zorvi::gameplay {
namespace {

using fixture::FixtureGame;

// At 30 frames a second ten frames take about 333 ms, so CLIP_MS comes to about 433 ms with its
// margin.
constexpr int FRAMES = 10;
// Frame ticks come 30 a second: a clip of FRAMES frames reaches its last within this.
constexpr double CLIP_MS = 1000.0 * FRAMES / 30 + 100;

// A timeline that has a length but draws nothing: the playhead can move and frame scripts can run
// without any artwork.
class CountedFrames : public runtime::Timeline {
public:
    explicit CountedFrames(int frames) : frames_(frames) {}
    int totalFrames() const override { return frames_; }
    void applyFrame(runtime::MovieClip&, int) override {}

private:
    int frames_;
};

// A cut-scene as the game makes them: 640 x 360, playing when started, stopping itself and announcing
// "complete" on its last frame. Counts the clips it made.
struct CutSceneMaker {
    // Tells whether play called the class at all, and how often; last gives the test the clip that
    // play put on the stage.
    int made = 0;
    runtime::MovieClipPtr last;

    CutSceneClass clipClass() {
        // The class captures this, so the maker must outlive every call of it.
        return [this] {
            auto clip = std::make_shared<runtime::MovieClip>(std::make_shared<CountedFrames>(FRAMES));
            clip->graphics().beginFill(0x202020);
            clip->graphics().drawRect(0, 0, 640, 360);
            clip->graphics().endFill();
            // The script is stored in the clip itself. Capturing the shared pointer there would
            // make the clip own itself and never be freed, so it captures a plain pointer, valid
            // whenever the script runs.
            runtime::MovieClip* raw = clip.get();
            // Stops first, so the clip is already at rest on its last frame when listeners hear
            // "complete".
            clip->addFrameScript(FRAMES, [raw] {
                raw->stop();
                runtime::Event complete(AnimationManager::COMPLETE);
                raw->dispatchEvent(complete);
            });
            ++made;
            last = clip;
            return clip;
        };
    }
};

class AnimationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager belongs to the game, so the game has to be started before a listener can be
        // added.
        fixture_.startNewGame();
        animations().addEventListener(AnimationManager::COMPLETE, [this](runtime::Event&) { ++completes_; });
    }

    AnimationManager& animations() { return *fixture_.game()->animationManager(); }
    view::base::GameView& view() { return *fixture_.game()->view(); }
    // The visibility of the layers, bottom to top.
    std::vector<bool> layersShown() {
        std::vector<bool> shown;
        // The order gives the indexes that ALL_SHOWN and DURING_A_CUT_SCENE are written in; a
        // layer added here needs an entry in both.
        for (const auto& layer : {view().sceneContainer(), view().descriptionContainer(), view().inventoryContainer(),
                                  view().animationContainer(), view().dialogContainer(), view().modalContainer(),
                                  view().menuContainer(), view().highlightsContainer()}) {
            shown.push_back(layer->visible());
        }
        return shown;
    }

    FixtureGame fixture_;
    int completes_ = 0;
};

// One entry for each of the eight layers that layersShown lists.
const std::vector<bool> ALL_SHOWN(8, true);
// Scene, description, inventory, menu and highlights hidden; animation, dialog and modal shown.
const std::vector<bool> DURING_A_CUT_SCENE{false, false, false, true, true, true, false, false};

// Follows one cut-scene from start to end: the layers, the clip's placing, a dialog line over it,
// then the clean-up.
TEST_F(AnimationManagerTest, ACutSceneCoversTheGameUntilItCompletesAndLinesShowOverIt) {
    CutSceneMaker maker;
    animations().play(maker.clipClass());
    ASSERT_TRUE(animations().isPlaying());
    EXPECT_EQ(layersShown(), DURING_A_CUT_SCENE);
    ASSERT_EQ(view().animationContainer()->numChildren(), 1);
    EXPECT_EQ(view().animationContainer()->getChildAt(0), maker.last);
    // The screen's width, the proportions kept, centred: 1280 x 720 on the 1280 x 800 screen.
    EXPECT_DOUBLE_EQ(maker.last->width(), 1280);
    // The clip is 640 x 360, so the scale is 1280 / 640 = 2 and the height 720; centring leaves
    // (800 - 720) / 2 = 40 above it.
    EXPECT_DOUBLE_EQ(maker.last->height(), 720);
    EXPECT_DOUBLE_EQ(maker.last->x(), 0);
    EXPECT_DOUBLE_EQ(maker.last->y(), 40);

    // The dialog layer stays shown during a cut-scene, so a line can be opened and tapped away
    // while the clip is still running.
    fixture_.game()->dialogManager()->addLine("dialog_Hall_pen");
    fixture_.game()->dialogManager()->showLines();
    fixture_.tapDialog();
    EXPECT_FALSE(fixture_.game()->dialogManager()->hasDialogOpened());

    fixture_.advance(CLIP_MS);
    EXPECT_EQ(completes_, 1);
    EXPECT_FALSE(animations().isPlaying());
    EXPECT_EQ(layersShown(), ALL_SHOWN);
    EXPECT_EQ(view().animationContainer()->numChildren(), 0);
    // A second full clip's time with nothing playing shows that "complete" is not announced again.
    fixture_.advance(CLIP_MS);
    EXPECT_EQ(completes_, 1);
}

TEST_F(AnimationManagerTest, ASecondCutSceneIsIgnoredButOneStartedFromCompletePlays) {
    CutSceneMaker first;
    CutSceneMaker second;
    animations().play(first.clipClass());
    animations().play(second.clipClass());
    // The refused class is not even called, so no clip is made and thrown away.
    EXPECT_EQ(second.made, 0);
    fixture_.advance(CLIP_MS);
    EXPECT_EQ(completes_, 1);
    EXPECT_FALSE(animations().isPlaying());

    CutSceneMaker next;
    bool started = false;
    // The listener stays on for the next cut-scene's completion too. The flag makes it start only
    // one; without it each completion would start another and the chain would not end.
    animations().addEventListener(AnimationManager::COMPLETE, [&](runtime::Event&) {
        if (started) return;
        started = true;
        animations().play(next.clipClass());
    });
    // The same class is played again and makes a fresh clip.
    animations().play(first.clipClass());
    fixture_.advance(CLIP_MS);
    // The second completion comes about 333 ms into this step, which leaves the clip started from
    // it only some 100 of the 333 ms it needs. It is therefore still playing here and brings the
    // count to three only after the next advance.
    EXPECT_EQ(completes_, 2);
    ASSERT_EQ(next.made, 1);
    EXPECT_TRUE(animations().isPlaying());
    EXPECT_EQ(layersShown(), DURING_A_CUT_SCENE);
    EXPECT_EQ(view().animationContainer()->numChildren(), 1);
    // The finished clip is gone and the new one is the only child, so the clean-up after the first
    // did not take the second with it.
    EXPECT_EQ(view().animationContainer()->getChildAt(0), next.last);
    fixture_.advance(CLIP_MS);
    EXPECT_EQ(completes_, 3);
    EXPECT_EQ(layersShown(), ALL_SHOWN);
}

TEST_F(AnimationManagerTest, PauseHoldsTheCutSceneWhichStillCountsAsPlaying) {
    // With nothing playing, pause and resume must neither fail nor make the manager believe that a
    // cut-scene runs.
    animations().pause();
    animations().resume();
    EXPECT_FALSE(animations().isPlaying());

    CutSceneMaker maker;
    animations().play(maker.clipClass());
    // 100 ms is about three of the ten frames, so the pause falls in the middle of the clip.
    fixture_.advance(100);
    animations().pause();
    const int frame = maker.last->currentFrame();
    // Twice the time that would have finished the clip, had the pause not held it.
    fixture_.advance(2 * CLIP_MS);
    EXPECT_EQ(maker.last->currentFrame(), frame);
    EXPECT_TRUE(animations().isPlaying());
    EXPECT_EQ(completes_, 0);
    animations().resume();
    // A whole clip's time is more than enough for the frames that remain.
    fixture_.advance(CLIP_MS);
    EXPECT_EQ(completes_, 1);
}

TEST_F(AnimationManagerTest, AVideoAssetPlaysAtTheScreensSizeUntilItsStreamRunsDry) {
    fixture_.assetManager()->addByteArray("IntroVideo", testclip::byteArray());
    animations().play(std::string("IntroVideo"));
    ASSERT_EQ(view().animationContainer()->numChildren(), 1);
    auto video = std::dynamic_pointer_cast<util::VideoSprite>(view().animationContainer()->getChildAt(0));
    ASSERT_NE(video, nullptr);
    // A video fills the whole 1280 x 800 screen, unlike a clip, which keeps its proportions and
    // ends up 720 high.
    EXPECT_DOUBLE_EQ(video->width(), 1280);
    EXPECT_DOUBLE_EQ(video->height(), 800);
    EXPECT_EQ(layersShown(), DURING_A_CUT_SCENE);
    // Allows one frame period beyond the video's last frame, and a margin of 100 ms, for the
    // stream to run dry and the end to be announced.
    fixture_.advance(1000.0 * (testclip::FRAMES + 1) / testclip::FRAMES_PER_SECOND + 100);
    EXPECT_EQ(completes_, 1);
    EXPECT_EQ(layersShown(), ALL_SHOWN);
}

TEST_F(AnimationManagerTest, AVideoWithoutFramesCompletesAndLeavesTheGameShown) {
    fixture_.assetManager()->addByteArray("EmptyVideo", testclip::headersOnlyByteArray());
    animations().play(std::string("EmptyVideo"));
    // No time is advanced: "complete" has come before play returns, and the layers are already
    // back.
    EXPECT_EQ(completes_, 1);
    EXPECT_FALSE(animations().isPlaying());
    EXPECT_EQ(layersShown(), ALL_SHOWN);
    EXPECT_EQ(view().animationContainer()->numChildren(), 0);
}

TEST_F(AnimationManagerTest, RefusesWhatIsNoCutSceneAndChangesNothing) {
    struct Case {
        const char* what;
        AnimationManager::CutScene name;
        std::string message;
    };
    // Each case pairs an argument with the exact message it must give. The last one can be found
    // out only by calling the class, so the refusal also has to hold after the class has run.
    const Case cases[] = {
        {"neither a text nor a class", {}, "Unsupported params"},
        {"an empty class", CutSceneClass{}, "Unsupported params"},
        {"a text that names no asset", std::string("NoSuchVideo"),
         "There is no asset named \"NoSuchVideo\" to play as a cut-scene."},
        {"a class that makes no clip", CutSceneClass([] { return runtime::MovieClipPtr(); }),
         "The cut-scene class made no clip with frames to play."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            animations().play(c.name);
            ADD_FAILURE() << "played";
        } catch (const runtime::ArgumentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // Checked after every case, as they share one game: a refusal that left a layer hidden or
        // a child behind would show at once.
        EXPECT_FALSE(animations().isPlaying());
        EXPECT_EQ(layersShown(), ALL_SHOWN);
        EXPECT_EQ(view().animationContainer()->numChildren(), 0);
    }
    // Bytes that are no video: the video's own error, and nothing changes either.
    fixture_.assetManager()->addByteArray("English2", fixture_.assetManager()->getByteArray("English"));
    // The language file's bytes are stored under a second name, so the lookup succeeds and the
    // failure comes from reading them as video. That is why the error is a FormatError and not the
    // ArgumentError above.
    EXPECT_THROW(animations().play(std::string("English2")), runtime::FormatError);
    EXPECT_FALSE(animations().isPlaying());
    EXPECT_EQ(layersShown(), ALL_SHOWN);
}

}  // namespace
}  // namespace zorvi::gameplay
