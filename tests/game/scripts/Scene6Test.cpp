// The hub, played through taps on the real game: its start state, the four rooms' areas, the lamps lit in
// any order and the shaft that opens on the next arrival, and the open shaft's end of the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/Scenes.h"
#include "game/SharedSettings.h"
#include "game/support/RealGame.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/gameplay/Save.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/view/base/GameView.h"

namespace game {
namespace {

using ::testing::Contains;
using testing::RealGame;

// Plays the hub, which collects what happens in the rooms: pictures that trace each puzzle, four
// lamps and the shaft. The lamps are set directly instead of solving the puzzles, because the hub
// only looks at whether they are visible. It looks when the player arrives, so the tests leave for
// a room and come back before expecting the shaft to open. The last test follows the open shaft
// through the outro to the removed view and the deleted save.
const std::vector<std::string> ROOM_TRACES{"bridgeDown", "lasersOff", "noLeg",   "noWatch",    "noPen",
                                           "pictureMoved", "noGlasses", "newWire", "fridgeOpen", "shaftOpen"};

class Scene6Test : public ::testing::Test {
protected:
    void SetUp() override {
        play.startNewGame();
        play.enter({Scenes::SCENE_6});
    }

    bool shown(const std::string& object) const { return play.object(Scenes::SCENE_6, object).visible(); }
    // Set-up: the lamp as a room's puzzle lights it.
    void light(int lamp) { play.object(Scenes::SCENE_6, "lamp" + std::to_string(lamp)).visible(true); }
    // Into the storage room and back to the hub.
    void visitARoom() {
        // Must be called from the hub with input on. Coming back counts as an arrival, and that is
        // what makes the hub check its lamps.
        play.tap("storage");
        play.finishTransition();
        play.tapBack();
        play.finishTransition();
        ASSERT_EQ(play.currentScene(), Scenes::SCENE_6);
    }
    // Answers from the picture, and on each call also checks that exactly the matching hot spot is
    // active, so the shaft can never look open while it still reacts as closed.
    bool shaftOpen() const {
        const bool open = shown("shaftOpen");
        EXPECT_EQ(play.hotSpot(Scenes::SCENE_6, "shaftOpened").mouseEnabled(), open);
        EXPECT_EQ(play.hotSpot(Scenes::SCENE_6, "shaftClosed").mouseEnabled(), !open);
        return open;
    }
    // Lighting the lamps alone opens nothing; the visit supplies the arrival. Ends in the hub,
    // ready for a tap on the shaft.
    void openTheShaft() {
        for (int lamp = 1; lamp <= 4; ++lamp) light(lamp);
        visitARoom();
        ASSERT_TRUE(shaftOpen());
    }

    RealGame play;
};

TEST_F(Scene6Test, TheHubStartsWithNoTraceOfTheRoomsNoLampAndTheShaftSealed) {
    for (const std::string& trace : ROOM_TRACES) {
        EXPECT_FALSE(shown(trace)) << trace;
        EXPECT_FALSE(play.object(Scenes::SCENE_6, trace).mouseEnabled()) << trace;
    }
    for (int lamp = 1; lamp <= 4; ++lamp) EXPECT_FALSE(shown("lamp" + std::to_string(lamp))) << lamp;
    EXPECT_FALSE(shaftOpen());
    for (const std::string area : {"storage", "personel", "command", "planning", "shaftClosed"}) {
        EXPECT_TRUE(play.reaches(area)) << area;
    }
}

TEST_F(Scene6Test, EachRoomsAreaZoomsIntoItsRoom) {
    const std::pair<std::string, std::string> rooms[] = {{"personel", Scenes::SCENE_5},
                                                         {"storage", Scenes::SCENE_2},
                                                         {"command", Scenes::SCENE_3},
                                                         {"planning", Scenes::SCENE_4}};
    for (const auto& [area, room] : rooms) {
        play.tap(area);
        play.finishTransition();
        EXPECT_EQ(play.currentScene(), room) << area;
        // Back to the hub, as the next area can be tapped only from there.
        play.tapBack();
        play.finishTransition();
    }
}

TEST_F(Scene6Test, TheShaftOpensOnTheFirstArrivalAfterTheFourthLampWhateverTheOrder) {
    const std::vector<std::vector<int>> orders{{1, 2, 3, 4}, {4, 3, 2, 1}, {3, 1, 4, 2}, {2, 4, 1, 3}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        // Puts lamps, hot spots and picture back by hand, since all orders are played in one
        // running game and the previous one left the shaft open.
        for (int lamp = 1; lamp <= 4; ++lamp) play.object(Scenes::SCENE_6, "lamp" + std::to_string(lamp)).visible(false);
        play.hotSpot(Scenes::SCENE_6, "shaftClosed").mouseEnabled(true);
        play.hotSpot(Scenes::SCENE_6, "shaftOpened").mouseEnabled(false);
        play.object(Scenes::SCENE_6, "shaftOpen").visible(false);
        for (std::size_t lit = 0; lit < order.size(); ++lit) {
            play.tap("storage");
            play.finishTransition();
            light(order[lit]);
            EXPECT_FALSE(shaftOpen());  // lit while elsewhere: nothing yet
            play.tapBack();
            play.finishTransition();
            // True only in the last round. With the order 3, 1, 4, 2 the shaft stays closed after
            // lamps 3, 1 and 4, at indexes 0 to 2, and opens after lamp 2, at index 3.
            EXPECT_EQ(shaftOpen(), lit == order.size() - 1) << "after lamp " << order[lit];
        }
        // Arriving again changes nothing.
        visitARoom();
        EXPECT_TRUE(shaftOpen());
    }
}

// Loading a save puts the player in the hub without an arrival, so four lit lamps do not open the
// shaft until the player has left and come back.
TEST_F(Scene6Test, AGameContinuedAtTheHubWithFourLampsOpensTheShaftOnlyAtTheNextArrival) {
    for (int lamp = 1; lamp <= 4; ++lamp) light(lamp);
    play.save();
    play.restartAndContinue();
    EXPECT_FALSE(shaftOpen());
    visitARoom();
    EXPECT_TRUE(shaftOpen());
}

TEST_F(Scene6Test, TheOpenShaftSilencesEverythingLocksInputAndEndsTheGameWithTheOutro) {
    openTheShaft();
    // Makes sure that a save exists, so that its deletion at the end of the outro can be seen.
    play.save();
    // Starts an endless sound, so there is something playing that would not stop by itself before
    // the shaft is tapped.
    const auto music = runtime::SoundPlayer::current().play("BackgroundMusic", 1, runtime::SoundPlayer::FOREVER);
    play.tap("shaftOpened");
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(play.hotSpot(Scenes::SCENE_6, "shaftOpened").mouseEnabled());
    // The whole scene container is locked, not only the shaft, so nothing in the hub can be tapped
    // while the outro runs.
    EXPECT_FALSE(play.game().view()->sceneContainer()->mouseEnabled());
    EXPECT_TRUE(play.game().animationManager()->isPlaying());
    EXPECT_EQ(play.game().view()->animationContainer()->getChildAt(0)->className(), "Outro");

    // The outro's 51 frames at 10 a second, with no autosave meanwhile.
    play.advance(4900);
    EXPECT_TRUE(play.game().view()->stage() != nullptr);
    EXPECT_TRUE(zorvi::gameplay::Save::hasGameSave(SharedSettings::SAVE_LOCATION));
    play.advance(200);
    EXPECT_FALSE(play.game().animationManager()->isPlaying());
    // The end takes the view off the stage, and the save goes with it, so the finished game cannot
    // be continued.
    EXPECT_EQ(play.game().view()->stage(), nullptr);
    EXPECT_FALSE(zorvi::gameplay::Save::hasGameSave(SharedSettings::SAVE_LOCATION));
    // Nothing unlocks it again, and no save comes back.
    play.advance(25000);
    EXPECT_FALSE(play.game().view()->sceneContainer()->mouseEnabled());
    EXPECT_FALSE(zorvi::gameplay::Save::hasGameSave(SharedSettings::SAVE_LOCATION));
}

}  // namespace
}  // namespace game
