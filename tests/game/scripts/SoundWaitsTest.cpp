// The steps of the cell, the storage and the personnel rooms that wait for the end of a sound, saved while
// they wait: the save waits for the step's end, so a program that ends mid-sound continues from before the
// step, and one that runs on continues from after it; either way the game can be finished.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <tuple>

#include "game/Items.h"
#include "game/Scenes.h"
#include "runtime/sound/SoundPlayer.h"
#include "game/support/RealGame.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/SceneObject.h"

namespace game {
namespace {

using testing::RealGame;
using Step = std::function<void(RealGame&)>;

struct Wait {
    std::string name;
    std::vector<std::string> stack;
    // What the puzzles before would have left: items and touchable children.
    Step prepare;
    // The touches that start the step, up to its sound.
    Step start;
    std::string sound;
    // What stands once the step has finished.
    std::function<void(const RealGame&)> expectDone;
};

// Named in test names and failures by its name alone.
void PrintTo(const Wait& shown, std::ostream* out) { *out << shown.name; }

void useOn(RealGame& play, const std::string& item, const std::string& child) {
    play.tapSlot(item);
    play.tap(child);
}

const Wait WAITS[] = {
    {"CellDoor",
     {Scenes::SCENE_1},
     [](RealGame& play) { play.give(Items::ITEM_KEY); },
     [](RealGame& play) { useOn(play, Items::ITEM_KEY, "door"); },
     "UnlockCeilDoors",
     [](const RealGame& play) {
         EXPECT_TRUE(play.object(Scenes::SCENE_1, "doorOpenned").visible());
         EXPECT_TRUE(play.reaches("doorOpen"));
         EXPECT_FALSE(play.hotSpot(Scenes::SCENE_1, "door").mouseEnabled());
     }},
    {"HookThrow",
     {Scenes::SCENE_6, Scenes::SCENE_2},
     [](RealGame& play) { play.give(Items::ITEM_WATCH_HOOK); },
     [](RealGame& play) { useOn(play, Items::ITEM_WATCH_HOOK, "hole"); },
     "HookThrow",
     [](const RealGame& play) {
         EXPECT_EQ(play.currentScene(), Scenes::SCENE_2_PLIERS);
         EXPECT_TRUE(play.reaches("pliers"));
     }},
    {"MirrorBreak",
     {Scenes::SCENE_6, Scenes::SCENE_5},
     [](RealGame& play) {
         play.give(Items::ITEM_FABRIC_FORCE);
         play.hotSpot(Scenes::SCENE_5, "mirror").mouseEnabled(true);
     },
     [](RealGame& play) { useOn(play, Items::ITEM_FABRIC_FORCE, "mirror"); },
     "MirrorBreak",
     [](const RealGame& play) {
         EXPECT_TRUE(play.holds(Items::ITEM_MIRROR_SHARD));
         EXPECT_TRUE(play.object(Scenes::SCENE_5, "brokenMirror").visible());
         EXPECT_TRUE(play.reaches("bridge"));  // input on again
     }},
    {"BridgeShot",
     {Scenes::SCENE_6, Scenes::SCENE_5},
     [](RealGame& play) { play.give(Items::ITEM_PEN_LOADED); },
     [](RealGame& play) {
         useOn(play, Items::ITEM_PEN_LOADED, "bridge");
         play.tapDialog();
     },
     "PenShot",
     [](const RealGame& play) {
         EXPECT_TRUE(play.object(Scenes::SCENE_5, "bridgeDown").visible());
         EXPECT_TRUE(play.object(Scenes::SCENE_6, "bridgeDown").visible());
         EXPECT_TRUE(play.reaches("locker1"));
     }},
};

// Each wait on the tablet and on the phone, whose inventory opens as a panel.
class SoundWaitsTest : public ::testing::TestWithParam<std::tuple<Wait, std::string>> {
protected:
    const Wait& wait() const { return std::get<0>(GetParam()); }

    // The game at the step, saved there, and the step begun.
    void beginTheStep() {
        const Wait& wait = this->wait();
        play.startNewGame();
        play.enter(wait.stack);
        wait.prepare(play);
        play.save();
        play.takeSounds();
        wait.start(play);
        ASSERT_EQ(play.takeSounds(), std::vector<std::string>{wait.sound});
        ASSERT_TRUE(play.game().savesHeld());
    }
    void finishTheStep() {
        play.finishSounds();
        play.finishTransition();
        EXPECT_FALSE(play.game().savesHeld());
    }

    RealGame play{std::get<1>(GetParam())};
};

TEST_P(SoundWaitsTest, AProgramEndedMidSoundContinuesFromBeforeTheStepWhichCanBeDoneAgain) {
    beginTheStep();
    play.advance(100);
    play.save();  // waits for the step
    play.restartAndContinue();
    EXPECT_EQ(play.currentScene(), wait().stack.back());
    wait().start(play);
    finishTheStep();
    wait().expectDone(play);
}

TEST_P(SoundWaitsTest, ASaveAskedForMidSoundIsWrittenOnceTheStepHasFinished) {
    beginTheStep();
    play.advance(100);
    play.save();
    finishTheStep();
    wait().expectDone(play);
    play.restartAndContinue();
    wait().expectDone(play);
}

INSTANTIATE_TEST_SUITE_P(CellStorageAndPersonnelRooms, SoundWaitsTest,
                         ::testing::Combine(::testing::ValuesIn(WAITS),
                                            ::testing::Values(zorvi::gameplay::GameSettings::PLATFORM_TABLET,
                                                              zorvi::gameplay::GameSettings::PLATFORM_MOBILE)),
                         [](const ::testing::TestParamInfo<std::tuple<Wait, std::string>>& shown) {
                             return std::get<0>(shown.param).name + "_" + std::get<1>(shown.param);
                         });

// All sound stopped mid-step (as at the game's end): the step is abandoned, the save asked for meanwhile
// is not written half done, and later saves are written again.
TEST(AbandonedSoundWaitTest, AStoppedSoundLetsSavesGoWithoutWritingTheHalfDoneStep) {
    RealGame play;
    play.startNewGame();
    play.give(Items::ITEM_KEY);
    play.save();
    useOn(play, Items::ITEM_KEY, "door");
    play.save();
    runtime::SoundPlayer::current().stopAll();
    EXPECT_FALSE(play.game().savesHeld());
    play.finishSounds();
    EXPECT_FALSE(play.object(Scenes::SCENE_1, "doorOpenned").visible());

    play.restartAndContinue();
    EXPECT_TRUE(play.holds(Items::ITEM_KEY));
    play.tap("food");
    play.save();
    play.restartAndContinue();
    EXPECT_TRUE(play.holds(Items::ITEM_FOOD));
}

}  // namespace
}  // namespace game
