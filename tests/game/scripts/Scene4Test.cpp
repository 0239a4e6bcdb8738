// The planning room and its board, played through taps on the real game: the start state, the hook, the
// board that opens only through the spy glasses, lamp 4 lit by the connection and the battery in either
// order, the fish that the cut wire electrocutes once the battery is full, and the safe cracker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "game/Items.h"
#include "game/Line.h"
#include "game/Scenes.h"
#include "game/support/RealGame.h"
#include "runtime/display/MovieClip.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/SceneObject.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using testing::RealGame;
using zorvi::gameplay::GameSettings;

// Plays the planning room on a whole RealGame, where most steps are an item used on a hot spot
// followed by a sound that must end before the result appears. The repaired connection and the
// filled battery are independent steps; together they light lamp 4 in the hub and make the cut
// wire deadly for the fish. The fixture's helpers select the item, tap and, where needed, wait for
// the sound. Further tests save and continue, both with the fish animations running and in the
// middle of a sound, to check that no step is kept half done.
class Scene4Test : public ::testing::Test {
protected:
    void SetUp() override {
        play.startNewGame();
        play.enter({Scenes::SCENE_6, Scenes::SCENE_4});
    }

    bool shown(const std::string& object) const { return play.object(Scenes::SCENE_4, object).visible(); }
    bool enabled(const std::string& hotSpot) const { return play.hotSpot(Scenes::SCENE_4, hotSpot).mouseEnabled(); }
    runtime::MovieClip& clip(const std::string& object) const { return play.clip(Scenes::SCENE_4, object); }
    // The lamp belongs to the hub, so its state is read there although the player stays in the
    // planning room.
    bool lampLit() const { return play.object(Scenes::SCENE_6, "lamp4").visible(); }

    // Leaves any sound that the tap started still playing, so that a test can look at the state in
    // between. It always gives the item first; when the item is already held, tests call tapSlot()
    // and tap() themselves.
    void use(const std::string& item, const std::string& child) {
        play.give(item);
        play.tapSlot(item);
        play.tap(child);
    }
    // Waits for the sound, because the connection counts as repaired only when the pliers have
    // finished; "fixedConnection" cannot be tapped before that.
    void repairConnection() {
        use(Items::ITEM_PLIERS, "connection");
        play.finishSounds();
    }
    void fillBattery() {
        use(Items::ITEM_ACID, "battery");
        play.finishSounds();
    }
    // Whether the clip's frame moves on as time passes.
    bool moving(const std::string& object) {
        // Samples the frame twice, 200 ms apart. The call moves the whole game's clock, so each
        // use also brings other animations forward.
        const int before = clip(object).currentFrame();
        play.advance(200);
        return clip(object).currentFrame() != before;
    }

    RealGame play;
};

TEST_F(Scene4Test, NewGameShowsTheFishAliveAndTheCrackerOutOfReach) {
    for (const std::string object : {"noHook", "wiresConnected", "acid", "noSafeCracker", "fishDeath"}) {
        EXPECT_FALSE(shown(object)) << object;
        EXPECT_FALSE(play.object(Scenes::SCENE_4, object).mouseEnabled()) << object;
    }
    // These hot spots take over from "safeCrackerDanger", "connection" and "tank" later on. If one
    // were active now, the fish or the repair could be skipped.
    for (const std::string hotSpot : {"safeCracker", "fixedConnection", "tankDead"}) {
        EXPECT_FALSE(enabled(hotSpot)) << hotSpot;
    }
    for (const std::string child : {"board", "hook", "connection", "battery", "tank", "safeCrackerDanger"}) {
        EXPECT_TRUE(play.reaches(child)) << child;
    }
    EXPECT_TRUE(shown("fishesAlive"));
    // The fish are only a picture; the tap in their place belongs to the "tank" hot spot.
    EXPECT_FALSE(play.object(Scenes::SCENE_4, "fishesAlive").mouseEnabled());
    EXPECT_TRUE(moving("fishesAlive"));
    EXPECT_FALSE(moving("fishDeath"));
}

TEST_F(Scene4Test, HookIsTakenOnce) {
    play.tap("hook");
    EXPECT_TRUE(play.holds(Items::ITEM_HOOK));
    EXPECT_TRUE(shown("noHook"));
    EXPECT_FALSE(play.reaches("hook"));
}

// Tries the board with nothing, with a wrong item and with the glasses: the first gives a line,
// the second gives nothing, and only the third changes the scene.
TEST_F(Scene4Test, BoardOpensOnlyThroughTheSpyGlasses) {
    play.tap("board");
    EXPECT_EQ(play.shownLine(), Line::dialog_Scene4_board);
    play.tapDialog();
    EXPECT_EQ(play.currentScene(), Scenes::SCENE_4);

    use(Items::ITEM_HOOK, "board");
    // No transition is expected here, but one started by mistake would have to run out before it
    // showed in currentScene().
    play.finishTransition();
    EXPECT_EQ(play.shownLine(), "");
    EXPECT_EQ(play.currentScene(), Scenes::SCENE_4);

    use(Items::ITEM_GLASSES, "board");
    play.finishTransition();
    EXPECT_EQ(play.currentScene(), Scenes::SCENE_4_BOARD);
    // The glasses are a tool and not used up: they stay in the inventory and only the selection is
    // cleared.
    EXPECT_TRUE(play.holds(Items::ITEM_GLASSES));
    EXPECT_EQ(play.selectedItem(), "");

    // The board speaks through its lines alone.
    play.tap("plan");
    EXPECT_EQ(play.shownLine(), Line::dialog_Scene4Board_plan);
}

// The connection repaired and the battery filled, in either order: lamp 4 is lit once, when the second
// of the two steps has ended. On the phone too, whose inventory opens as a panel.
TEST(Scene4Lamp, LightsOnceWhenTheSecondOfConnectionAndBatteryEnds) {
    struct Step {
        std::string item;
        std::string child;
        std::string sound;
    };
    const Step pliers{Items::ITEM_PLIERS, "connection", "Pliers"};
    const Step acid{Items::ITEM_ACID, "battery", "Acid"};
    // Both orders run on the tablet; the phone runs one of them, since there only the way of
    // selecting an item differs.
    for (const auto& [first, second, platform] : {std::tuple{pliers, acid, GameSettings::PLATFORM_TABLET},
                                                  std::tuple{acid, pliers, GameSettings::PLATFORM_TABLET},
                                                  std::tuple{pliers, acid, GameSettings::PLATFORM_MOBILE}}) {
        SCOPED_TRACE(first.child + " first on " + platform);
        RealGame play(platform);
        play.startNewGame();
        play.enter({Scenes::SCENE_6, Scenes::SCENE_4});
        const auto lampLit = [&] { return play.object(Scenes::SCENE_6, "lamp4").visible(); };
        for (const Step* step : {&first, &second}) {
            play.give(step->item);
            play.tapSlot(step->item);
            play.tap(step->child);
            EXPECT_FALSE(play.reaches("tank")) << step->child << ": input stays off while the sound plays";
            // In the second pass this also proves that the first step alone left the lamp dark,
            // and that the tap itself does not light it before the sound has ended.
            EXPECT_FALSE(lampLit()) << step->child;
            play.finishSounds();
            EXPECT_TRUE(play.reaches("tank")) << step->child;
        }
        EXPECT_TRUE(lampLit());
        // Nothing was taken from the record during the loop, so it holds the sounds of both steps.
        // Exactly one "LampTurnedOn" in last place means that the first step did not light the
        // lamp and that the second did not light it twice.
        const auto sounds = play.takeSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "LampTurnedOn"), 1);
        EXPECT_EQ(sounds.back(), "LampTurnedOn");
        EXPECT_TRUE(play.holds(Items::ITEM_PLIERS));
        EXPECT_FALSE(play.holds(Items::ITEM_ACID));
    }
}

TEST_F(Scene4Test, PliersMendTheConnectionAndStayInHand) {
    use(Items::ITEM_PLIERS, "connection");
    EXPECT_EQ(play.selectedItem(), "");
    EXPECT_TRUE(play.holds(Items::ITEM_PLIERS));
    EXPECT_THAT(play.takeSounds(), ElementsAre("Pliers"));
    // The picture waits for the sound, although the item was already deselected by the tap.
    EXPECT_FALSE(shown("wiresConnected"));
    play.finishSounds();
    EXPECT_TRUE(shown("wiresConnected"));
    // The hot spot is replaced and not just switched off: "fixedConnection" takes over, and it is
    // where the wire is used later.
    EXPECT_FALSE(enabled("connection"));
    EXPECT_TRUE(play.reaches("fixedConnection"));
    EXPECT_FALSE(lampLit());
}

TEST_F(Scene4Test, AcidFillsTheBattery) {
    use(Items::ITEM_ACID, "battery");
    // The acid is gone at the tap, but the battery shows it only after the sound. A save written
    // between the two would lose the acid for nothing, which is why saves are held during the
    // sound.
    EXPECT_FALSE(play.holds(Items::ITEM_ACID));
    EXPECT_FALSE(shown("acid"));
    play.finishSounds();
    EXPECT_TRUE(shown("acid"));
    EXPECT_FALSE(enabled("battery"));
    EXPECT_FALSE(lampLit());
}

TEST_F(Scene4Test, OtherItemsOnTheConnectionAndTheBatteryChangeNothing) {
    use(Items::ITEM_HOOK, "connection");
    use(Items::ITEM_PLIERS, "battery");
    // Ends any sound that a wrong item might have started, so that a delayed change would show up
    // in the checks below.
    play.finishSounds();
    EXPECT_TRUE(enabled("connection"));
    EXPECT_TRUE(enabled("battery"));
    EXPECT_FALSE(shown("wiresConnected"));
    EXPECT_FALSE(shown("acid"));
    EXPECT_TRUE(play.holds(Items::ITEM_HOOK));
    EXPECT_TRUE(play.holds(Items::ITEM_PLIERS));
}

// The same wire is used twice on the same hot spot. With the battery empty it is kept and nothing
// happens; with the battery full it is spent and the fish die.
TEST_F(Scene4Test, CutWireElectrocutesTheFishOnlyOnceTheBatteryIsFull) {
    repairConnection();
    use(Items::ITEM_WIRE_CLEAN, "fixedConnection");
    EXPECT_TRUE(play.holds(Items::ITEM_WIRE_CLEAN));
    EXPECT_EQ(play.shownLine(), "");
    EXPECT_TRUE(shown("fishesAlive"));
    EXPECT_TRUE(enabled("safeCrackerDanger"));

    fillBattery();
    // Drops the sounds of the repair and the filling, so that the match below sees only what the
    // wire causes.
    play.takeSounds();
    // The wire was kept after the first try, so it is selected again and not given a second time.
    play.tapSlot(Items::ITEM_WIRE_CLEAN);
    play.tap("fixedConnection");
    EXPECT_FALSE(play.holds(Items::ITEM_WIRE_CLEAN));
    EXPECT_THAT(play.takeSounds(), ElementsAre("Electricity"));
    EXPECT_FALSE(shown("fishesAlive"));
    // The hidden clip must also stop, as it would otherwise go on running unseen behind the dead
    // fish.
    EXPECT_FALSE(clip("fishesAlive").isPlaying());
    EXPECT_TRUE(shown("fishDeath"));
    EXPECT_TRUE(moving("fishDeath"));
    EXPECT_TRUE(play.object(Scenes::SCENE_6, "newWire").visible());
    // Danger passes by exchange: "tank" gives way to "tankDead", and with "safeCrackerDanger" off,
    // the tap reaches "safeCracker".
    EXPECT_FALSE(enabled("tank"));
    EXPECT_TRUE(play.reaches("tankDead"));
    EXPECT_FALSE(enabled("safeCrackerDanger"));

    play.tap("tankDead");
    EXPECT_EQ(play.shownLine(), Line::dialog_Scene4_tankDead);
    play.tapDialog();
    play.tap("safeCracker");
    EXPECT_EQ(play.shownLine(), Line::dialog_Scene4_safeCracker);
    // The safe cracker is handed over when its line closes, not at the tap.
    EXPECT_FALSE(play.holds(Items::ITEM_SAFE_CRACKER));
    play.tapDialog();
    EXPECT_TRUE(play.holds(Items::ITEM_SAFE_CRACKER));
    EXPECT_TRUE(shown("noSafeCracker"));
    EXPECT_FALSE(play.reaches("safeCracker"));
}

TEST_F(Scene4Test, ContinuedGameShowsTheLivingFishSwimming) {
    // Lets the fish swim for a while, so the save is taken in the middle of the animation and not
    // at its first frame.
    play.advance(300);
    play.save();
    play.restartAndContinue();
    ASSERT_EQ(play.currentScene(), Scenes::SCENE_4);
    EXPECT_TRUE(moving("fishesAlive"));
    EXPECT_FALSE(moving("fishDeath"));
}

TEST_F(Scene4Test, ContinuedGameLetsADeathUnderWayRunToItsEnd) {
    repairConnection();
    fillBattery();
    use(Items::ITEM_WIRE_CLEAN, "fixedConnection");
    // 300 ms into the death animation, so the continued game has to pick up a clip that is neither
    // at its start nor at its end.
    play.advance(300);
    play.save();
    play.restartAndContinue();
    EXPECT_FALSE(shown("fishesAlive"));
    EXPECT_TRUE(moving("fishDeath"));
    play.advance(2000);
    // Frames count from 1, so a clip that has run out stands at totalFrames(). The next check
    // shows that it rests there and does not loop.
    EXPECT_EQ(clip("fishDeath").currentFrame(), clip("fishDeath").totalFrames());
    EXPECT_FALSE(moving("fishDeath"));
    EXPECT_FALSE(moving("fishesAlive"));
}

// A save taken while the pliers or the acid sound plays is held back until the step has ended: a program
// stopped during the sound continues from before the step, one that ran on continues after it.
TEST(Scene4SoundWaits, SaveDuringTheSoundNeverHoldsTheStepHalfDone) {
    struct Wait {
        std::string item;
        std::string child;
        std::string done;
    };
    // The last name in each row is the picture that appears only when the step is complete, so it
    // tells a finished step from an unfinished one.
    const Wait waits[] = {{Items::ITEM_PLIERS, "connection", "wiresConnected"}, {Items::ITEM_ACID, "battery", "acid"}};
    for (const Wait& wait : waits) {
        for (const bool stoppedDuringTheSound : {true, false}) {
            SCOPED_TRACE(wait.child + (stoppedDuringTheSound ? ", stopped during the sound" : ", after the sound"));
            RealGame play;
            play.startNewGame();
            play.enter({Scenes::SCENE_6, Scenes::SCENE_4});
            play.give(wait.item);
            // Saved with the item in hand and the step not begun: the state that a run stopped
            // during the sound must return to.
            play.save();
            play.tapSlot(wait.item);
            play.tap(wait.child);
            play.save();
            // Confirms that the second save is waiting. Otherwise the stopped run would be
            // comparing against the wrong state.
            EXPECT_TRUE(play.game().savesHeld());
            if (!stoppedDuringTheSound) play.finishSounds();

            play.restartAndContinue();
            ASSERT_EQ(play.currentScene(), Scenes::SCENE_4);
            if (stoppedDuringTheSound) {
                // The tap may already have spent the item, as with the acid. Having it back proves
                // that the step was undone as a whole and can be played again.
                EXPECT_TRUE(play.holds(wait.item));
                EXPECT_FALSE(play.object(Scenes::SCENE_4, wait.done).visible());
                play.tapSlot(wait.item);
                play.tap(wait.child);
                play.finishSounds();
            }
            EXPECT_TRUE(play.object(Scenes::SCENE_4, wait.done).visible());
            EXPECT_FALSE(play.hotSpot(Scenes::SCENE_4, wait.child).mouseEnabled());
            // A restart must not leave input locked from the sound that was playing when the save
            // was asked for.
            EXPECT_TRUE(play.reaches("tank"));
        }
    }
}

}  // namespace
}  // namespace game
