// The command room and its open fridge, played through taps on the real game: the start state, the fridge
// and its acid, the bullets, the ways into the cat, console and safe close-ups, and the painting's lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/Items.h"
#include "game/Line.h"
#include "game/Scenes.h"
#include "game/support/RealGame.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/SceneObject.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using testing::RealGame;

// Plays the command room through a whole RealGame and reads the outcome back after each tap:
// visible pictures, active hot spots, held items, the shown line and the sounds. Pictures and hot
// spots are separate things, so opening the fridge shows one object and swaps one hot spot for
// another, and traces of the same step are also checked in the hub and in the close-up.
// Transitions and sounds have to be finished explicitly before their results can be checked. The
// fixture gives each of its tests a new game, while the plain tests build one RealGame per case.
class Scene3Test : public ::testing::Test {
protected:
    void SetUp() override {
        play.startNewGame();
        play.enter({Scenes::SCENE_6, Scenes::SCENE_3});
    }

    // Takes the scene by name because a step often marks several scenes at once; the hub can be
    // checked while the player still stands in the command room.
    bool shown(const std::string& scene, const std::string& object) const {
        return play.object(scene, object).visible();
    }
    // Reads only the hot spot's own flag. That is weaker than reaches(): right after the painting
    // is moved, "safe" is enabled here, yet reaches("safe") is false because input is off.
    bool enabled(const std::string& hotSpot) const { return play.hotSpot(Scenes::SCENE_3, hotSpot).mouseEnabled(); }

    // Reads the painting's two lines, which moves the painting aside.
    void readPainting() {
        // Needs the painting still active and no line open. The last tapDialog() starts the
        // lifting sound and leaves input off, so callers must call finishSounds() before tapping
        // the room again. A failed ASSERT here leaves only this helper, and the calling test runs
        // on.
        play.tap("painting");
        ASSERT_EQ(play.shownLine(), Line::dialog_Scene3_painting_1);
        play.tapDialog();
        ASSERT_EQ(play.shownLine(), Line::dialog_Scene3_painting_2);
        play.tapDialog();
    }

    RealGame play;
};

TEST_F(Scene3Test, NewGameShowsTheRoomClosed) {
    for (const std::string object : {"fridgeOpen", "noAcid", "noBullets", "pictureMoved", "noGlasses"}) {
        EXPECT_FALSE(shown(Scenes::SCENE_3, object)) << object;
        EXPECT_FALSE(play.object(Scenes::SCENE_3, object).mouseEnabled()) << object;
    }
    // The room starts with one hot spot of each pair active: "fridge" and not "fridgeOpenned",
    // "painting" and not "safe".
    EXPECT_FALSE(enabled("fridgeOpenned"));
    EXPECT_FALSE(enabled("safe"));
    for (const std::string child : {"cat", "fridge", "bullets", "console", "painting"}) {
        EXPECT_TRUE(play.reaches(child)) << child;
    }
    EXPECT_FALSE(play.reaches("safe"));
    // Object names are unique only within a scene: "noAcid" exists both in the room and in the
    // fridge close-up, and both must start hidden.
    EXPECT_FALSE(shown(Scenes::SCENE_3_FRIDGE, "noAcid"));
}

// The first tap only opens the door in place; it takes a second tap, on the other hot spot, to
// enter the close-up.
TEST_F(Scene3Test, FridgeOpensOnceOntoTheAcid) {
    play.tap("fridge");
    // takeSounds() also empties the record, so this matches everything heard so far, and the check
    // at the end of the test sees only what was played after this point.
    EXPECT_THAT(play.takeSounds(), ElementsAre("FridgeOpen"));
    EXPECT_TRUE(shown(Scenes::SCENE_3, "fridgeOpen"));
    EXPECT_TRUE(shown(Scenes::SCENE_6, "fridgeOpen"));
    EXPECT_FALSE(enabled("fridge"));

    play.tap("fridgeOpenned");
    play.finishTransition();
    ASSERT_EQ(play.currentScene(), Scenes::SCENE_3_FRIDGE);
    play.tap("acid");
    EXPECT_TRUE(play.holds(Items::ITEM_ACID));
    EXPECT_TRUE(shown(Scenes::SCENE_3_FRIDGE, "noAcid"));
    // The room behind the close-up must lose its acid too, or it would still be drawn there after
    // going back.
    EXPECT_TRUE(shown(Scenes::SCENE_3, "noAcid"));
    EXPECT_FALSE(play.reaches("acid"));

    play.tapBack();
    play.finishTransition();
    EXPECT_TRUE(play.reaches("fridgeOpenned"));
    EXPECT_THAT(play.takeSounds(), Not(Contains("FridgeOpen")));
}

TEST_F(Scene3Test, BulletsAreTakenOnce) {
    play.tap("bullets");
    EXPECT_TRUE(play.holds(Items::ITEM_BULLETS));
    EXPECT_THAT(play.takeSounds(), ElementsAre("PickUpItem"));
    EXPECT_TRUE(shown(Scenes::SCENE_3, "noBullets"));
    EXPECT_FALSE(play.reaches("bullets"));
}

// An item with a line of its own makes the cat speak, but the close-up opens in each case and the
// selection is dropped. The row with the bullets covers an item that has no line here.
TEST(Scene3Cat, OpensTheCatCloseUpWithItsLineForTheSelectedItem) {
    struct Case {
        std::string item;
        std::string line;
    };
    const Case cases[] = {
        {"", ""},
        {Items::ITEM_ACID, Line::dialog_Scene3_cat_ItemAcid},
        {Items::ITEM_PEN_LOADED, Line::dialog_Scene3_cat_ItemPenLoaded},
        {Items::ITEM_BULLETS, ""},
    };
    for (const Case& c : cases) {
        // A new game for each row keeps the items and the scene of one case out of the next.
        RealGame play;
        play.startNewGame();
        play.enter({Scenes::SCENE_6, Scenes::SCENE_3});
        // The empty name stands for tapping with nothing selected, so there is no item to give or
        // select.
        if (!c.item.empty()) {
            play.give(c.item);
            play.tapSlot(c.item);
        }
        play.tap("cat");
        play.finishTransition();
        EXPECT_EQ(play.currentScene(), Scenes::SCENE_7) << c.item;
        EXPECT_EQ(play.shownLine(), c.line) << c.item;
        EXPECT_EQ(play.selectedItem(), "") << c.item;
    }
}

TEST_F(Scene3Test, ConsoleOpensItsCloseUp) {
    play.tap("console");
    play.finishTransition();
    EXPECT_EQ(play.currentScene(), Scenes::SCENE_3_CONSOLE);
}

// Closing the second line changes pictures and hot spots at once, but the safe's own line waits
// for the sound. The test therefore checks the state both before and after finishSounds().
TEST_F(Scene3Test, PaintingsSecondLineMovesItAsideAndOpensTheSafe) {
    readPainting();
    EXPECT_TRUE(shown(Scenes::SCENE_3, "pictureMoved"));
    EXPECT_TRUE(shown(Scenes::SCENE_6, "pictureMoved"));
    EXPECT_FALSE(enabled("painting"));
    EXPECT_TRUE(enabled("safe"));
    EXPECT_THAT(play.takeSounds(), ElementsAre("PaintingRemove"));
    // Input stays off while the painting is lifted away, and the safe's line follows.
    EXPECT_FALSE(play.reaches("safe"));
    EXPECT_EQ(play.shownLine(), "");
    // Ending the sound is what releases the waiting step: only now is the safe's line shown and,
    // once it is closed, the safe can be tapped.
    play.finishSounds();
    EXPECT_EQ(play.shownLine(), Line::dialog_Scene3_painting_new);
    play.tapDialog();
    EXPECT_EQ(play.shownLine(), "");

    play.tap("safe");
    play.finishTransition();
    EXPECT_EQ(play.currentScene(), Scenes::SCENE_3_SAFE);
}

TEST_F(Scene3Test, ContinuedGameKeepsTheRoomAsItWasLeft) {
    play.tap("fridge");
    play.tap("bullets");
    readPainting();
    play.finishSounds();
    // Closes the safe's line first, so that the save holds a quiet room with no line open and no
    // sound pending.
    play.tapDialog();
    play.save();

    play.restartAndContinue();
    EXPECT_EQ(play.currentScene(), Scenes::SCENE_3);
    EXPECT_TRUE(shown(Scenes::SCENE_3, "fridgeOpen"));
    EXPECT_TRUE(shown(Scenes::SCENE_3, "noBullets"));
    EXPECT_TRUE(shown(Scenes::SCENE_3, "pictureMoved"));
    EXPECT_FALSE(play.reaches("bullets"));
    // The restored hot spots must match the restored pictures: an open fridge has to lead on to
    // its close-up, and the taken bullets must not be offered again.
    EXPECT_TRUE(play.reaches("fridgeOpenned"));
    play.tap("safe");
    play.finishTransition();
    EXPECT_EQ(play.currentScene(), Scenes::SCENE_3_SAFE);
}

// A save taken while the painting is lifted away is held back until its line is queued: a program stopped
// during the sound shows the painting's second line again, one that ran on shows the safe's line.
TEST(Scene3SoundWaits, SaveWhileThePaintingIsLiftedNeverLosesTheSafesLine) {
    for (const bool stoppedDuringTheSound : {true, false}) {
        SCOPED_TRACE(stoppedDuringTheSound ? "stopped during the sound" : "after the sound");
        RealGame play;
        play.startNewGame();
        play.enter({Scenes::SCENE_6, Scenes::SCENE_3});
        play.tap("painting");
        play.tapDialog();
        ASSERT_EQ(play.shownLine(), Line::dialog_Scene3_painting_2);
        // This save is written with the second line still open. It is the state that the stopped
        // run falls back to.
        play.save();
        play.tapDialog();
        // Asked for while the sound plays, so it is only held. Written now, it would contain the
        // moved painting without the safe's line that is still to come.
        play.save();
        EXPECT_TRUE(play.game().savesHeld());
        // Letting the sound end queues the safe's line and releases the held save, so the restart
        // below continues from the later state.
        if (!stoppedDuringTheSound) play.finishSounds();

        play.restartAndContinue();
        if (stoppedDuringTheSound) {
            EXPECT_EQ(play.shownLine(), Line::dialog_Scene3_painting_2);
            EXPECT_FALSE(play.object(Scenes::SCENE_3, "pictureMoved").visible());
            // The stopped run repeats the lost step; from here both runs must reach the same line,
            // picture and safe.
            play.tapDialog();
            play.finishSounds();
        }
        EXPECT_EQ(play.shownLine(), Line::dialog_Scene3_painting_new);
        EXPECT_TRUE(play.object(Scenes::SCENE_3, "pictureMoved").visible());
        play.tapDialog();
        play.tap("safe");
        play.finishTransition();
        EXPECT_EQ(play.currentScene(), Scenes::SCENE_3_SAFE);
    }
}

}  // namespace
}  // namespace game
