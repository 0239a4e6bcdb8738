// Every scene transition of the game plays one footstep, chosen by the cell's script: earth when the cell
// is left or entered, stone everywhere else; the yearbook adds its own sounds after the step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "game/Scenes.h"
#include "game/support/RealGame.h"
#include "zorvi/model/HotSpot.h"

namespace game {
namespace {

using testing::RealGame;

struct Walk {
    std::string name;
    // Where it starts; hot spots made touchable there first, as the puzzles before would have.
    std::vector<std::string> stack;
    std::vector<std::string> unlocked;
    // Touches in order: a child's name, "dialog" for the open dialogue's panel, "back" for the back button.
    std::vector<std::string> touches;
    std::vector<std::string> sounds;
};

// Named in test names and failures by its name alone.
void PrintTo(const Walk& shown, std::ostream* out) { *out << shown.name; }

class FootstepsTest : public ::testing::TestWithParam<Walk> {};

TEST_P(FootstepsTest, EachTransitionPlaysOneStepOfItsGround) {
    const Walk& walk = GetParam();
    RealGame play;
    play.startNewGame();
    play.enter(walk.stack);
    for (const std::string& hotSpot : walk.unlocked) play.hotSpot(walk.stack.back(), hotSpot).mouseEnabled(true);
    for (const std::string& touch : walk.touches) {
        if (touch == "dialog") {
            play.tapDialog();
        } else if (touch == "back") {
            play.tapBack();
        } else {
            play.tap(touch);
        }
        play.finishTransition();
    }
    EXPECT_EQ(play.takeSounds(), walk.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    AcrossTheLair, FootstepsTest,
    ::testing::Values(
        Walk{"CellToTheCatAndBack", {Scenes::SCENE_1}, {"catClose"}, {"catClose", "dialog", "back"}, {"EarthWalk", "EarthWalk"}},
        Walk{"CellToTheHub", {Scenes::SCENE_1}, {"doorOpen"}, {"doorOpen"}, {"EarthWalk"}},
        Walk{"HubToARoomAndBack", {Scenes::SCENE_6}, {}, {"storage", "back"}, {"StoneWalk", "StoneWalk"}},
        Walk{"CommandRoomToTheCatAndBack", {Scenes::SCENE_6, Scenes::SCENE_3}, {}, {"cat", "back"}, {"StoneWalk", "StoneWalk"}},
        Walk{"IntoTheYearbookAndOut",
             {Scenes::SCENE_6, Scenes::SCENE_5},
             {"yearbook"},
             {"yearbook", "back"},
             {"StoneWalk", "YearbookOpen", "StoneWalk", "YearbookClose"}}),
    [](const ::testing::TestParamInfo<Walk>& shown) { return shown.param.name; });

}  // namespace
}  // namespace game
