// The wall safe, played through taps on the real game: the wheels and their wrap, the needle and its
// angle table, every combination near the answer, the safe cracker, the door and the glasses, and a
// continued game in the middle of a needle's turn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/Items.h"
#include "game/Line.h"
#include "game/Scene3Safe.h"
#include "game/Scenes.h"
#include "game/support/RealGame.h"
#include "runtime/display/MovieClip.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/SceneObject.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing::RealGame;
using Digits = std::array<int, Scene3Safe::WHEELS>;

constexpr Digits COMBINATION = Scene3Safe::SAFE_COMBINATION;
constexpr double NEEDLE_MS = Scene3Safe::NEEDLE_TURN_SECONDS * 1000;

struct NeedleCase {
    Digits digits;
    double angle;
};

// The combination is 1, 4, 3, 6; each digit off, counted the short way round the dial, takes 9 degrees.
TEST(Scene3SafeNeedle, AngleFallsNineDegreesPerDigitOffTheShortWayRound) {
    const NeedleCase cases[] = {
        {{1, 4, 3, 6}, 90},   // the combination
        {{0, 0, 0, 0}, -18},  // distances 1, 4, 3, 4
        {{9, 9, 9, 9}, -36},  // distances 2, 5, 4, 3
        {{6, 9, 8, 1}, -90},  // five off on every wheel: the farthest
        {{2, 4, 3, 6}, 81},   // one up on wheel 1
        {{1, 4, 3, 5}, 81},   // one down on wheel 4
        {{1, 4, 3, 0}, 54},   // 6 to 0 is four the short way (through 7, 8, 9), not six
        {{1, 4, 3, 1}, 45},   // 6 to 1: five either way
        {{9, 4, 3, 6}, 72},   // 1 to 9: two through 0
        {{1, 8, 3, 6}, 54},   // 4 to 8: four
        {{1, 9, 3, 6}, 45},   // 4 to 9: five
    };
    for (const NeedleCase& c : cases) {
        EXPECT_DOUBLE_EQ(Scene3Safe::needleAngle(c.digits), c.angle)
            << c.digits[0] << c.digits[1] << c.digits[2] << c.digits[3];
    }
}

class Scene3SafeTest : public ::testing::Test {
protected:
    void SetUp() override {
        play.startNewGame();
        play.enter({Scenes::SCENE_6, Scenes::SCENE_3, Scenes::SCENE_3_SAFE});
        play.advance(NEEDLE_MS);
    }

    static std::string wheel(const char* picture, int number) { return picture + std::to_string(number); }
    runtime::MovieClip& clip(const std::string& object) const { return play.clip(Scenes::SCENE_3_SAFE, object); }
    int digit(int number) const { return clip(wheel("big", number)).currentFrame() - 1; }
    Digits digits() const { return {digit(1), digit(2), digit(3), digit(4)}; }
    double needle() const { return play.object(Scenes::SCENE_3_SAFE, "pointer").rotation(); }
    bool enabled(const std::string& hotSpot) const {
        return play.hotSpot(Scenes::SCENE_3_SAFE, hotSpot).mouseEnabled();
    }
    bool shown(const std::string& object) const { return play.object(Scenes::SCENE_3_SAFE, object).visible(); }
    bool unlocked() const { return enabled("safeUnlocked"); }

    void turn(int number, bool up, int steps = 1) {
        for (int step = 0; step < steps; ++step) play.tap(wheel(up ? "up" : "down", number));
    }
    // Turns wheel n from where it stands to the digit, the way round that does not pass the combination's
    // digit unless it is the one wanted, so that no combination shows on the way.
    void dial(int number, int wanted) {
        const int from = digit(number);
        const int avoid = COMBINATION[number - 1];
        const int upSteps = (wanted - from + 10) % 10;
        bool passesUp = false;
        for (int step = 1; step < upSteps; ++step) passesUp |= (from + step) % 10 == avoid;
        if (passesUp) {
            turn(number, false, (10 - upSteps) % 10);
        } else {
            turn(number, true, upSteps);
        }
    }
    void dialCombination() {
        for (int number = 1; number <= Scene3Safe::WHEELS; ++number) dial(number, COMBINATION[number - 1]);
    }

    RealGame play;
};

TEST_F(Scene3SafeTest, NewGameShowsTheLockedSafeWithTheNeedleSetForTheDrawnWheels) {
    for (int number = 1; number <= Scene3Safe::WHEELS; ++number) {
        EXPECT_TRUE(play.reaches(wheel("up", number))) << number;
        EXPECT_TRUE(play.reaches(wheel("down", number))) << number;
    }
    EXPECT_TRUE(play.reaches("safeLocked"));
    EXPECT_FALSE(enabled("safeUnlocked"));
    EXPECT_FALSE(enabled("glasses"));
    for (const std::string object : {"safeCracker", "pointer", "safeOpen", "noGlasses"}) {
        EXPECT_FALSE(shown(object)) << object;
        EXPECT_FALSE(play.object(Scenes::SCENE_3_SAFE, object).mouseEnabled()) << object;
    }
    EXPECT_EQ(digits(), (Digits{0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(needle(), -18);
}

TEST_F(Scene3SafeTest, WheelsWrapRoundAndTheSmallPictureFollows) {
    turn(1, false);
    EXPECT_EQ(digit(1), 9);
    EXPECT_EQ(clip("small1").currentFrame(), 10);
    turn(1, true);
    EXPECT_EQ(digit(1), 0);
    EXPECT_EQ(clip("small1").currentFrame(), 1);
    turn(2, true, 3);
    EXPECT_EQ(digits(), (Digits{0, 3, 0, 0}));
    EXPECT_EQ(clip("small2").currentFrame(), 4);
    EXPECT_FALSE(clip("big2").isPlaying());
    EXPECT_FALSE(clip("small2").isPlaying());
    EXPECT_THAT(play.takeSounds(), ElementsAre("SafeButton", "SafeButton", "SafeButton", "SafeButton", "SafeButton"));
}

// Every setting within one digit of the combination on each wheel: only the combination itself unlocks,
// and the needle reads 9 degrees less for each wheel off.
TEST_F(Scene3SafeTest, OnlyTheCombinationUnlocksAmongEverySettingNearIt) {
    int settings = 0;
    for (int offsets = 0; offsets < 81; ++offsets) {
        Digits wanted{};
        int wheelsOff = 0;
        for (int wheelIndex = 0, rest = offsets; wheelIndex < Scene3Safe::WHEELS; ++wheelIndex, rest /= 3) {
            const int offset = rest % 3 - 1;
            wanted[wheelIndex] = (COMBINATION[wheelIndex] + offset + 10) % 10;
            wheelsOff += offset != 0;
        }
        if (wheelsOff == 0) continue;
        // Wheel 1 away from its digit first, so no combination shows while the others move.
        dial(1, 5);
        for (int number = 2; number <= Scene3Safe::WHEELS; ++number) dial(number, wanted[number - 1]);
        dial(1, wanted[0]);
        play.advance(NEEDLE_MS);
        ASSERT_EQ(digits(), wanted);
        EXPECT_FALSE(unlocked()) << wanted[0] << wanted[1] << wanted[2] << wanted[3];
        EXPECT_DOUBLE_EQ(needle(), 90 - 9 * wheelsOff) << wanted[0] << wanted[1] << wanted[2] << wanted[3];
        ++settings;
    }
    EXPECT_EQ(settings, 80);

    dialCombination();
    EXPECT_TRUE(unlocked());
}

TEST_F(Scene3SafeTest, TheTurnThatCompletesTheCombinationSwingsTheNeedleAndUnlocks) {
    dial(1, 1);
    dial(2, 4);
    dial(3, 3);
    dial(4, 5);
    play.takeSounds();
    turn(4, true);
    EXPECT_THAT(play.takeSounds(), ElementsAre("SafeButton", "SafeUnlock"));
    play.advance(NEEDLE_MS);
    EXPECT_DOUBLE_EQ(needle(), 90);
    EXPECT_TRUE(play.reaches("safeUnlocked"));
    EXPECT_FALSE(enabled("safeLocked"));
    for (int number = 1; number <= Scene3Safe::WHEELS; ++number) {
        EXPECT_FALSE(enabled(wheel("up", number))) << number;
        EXPECT_FALSE(enabled(wheel("down", number))) << number;
    }
}

TEST_F(Scene3SafeTest, QuickTurnsRestartTheNeedleFromWhereItIs) {
    turn(2, true);  // wheel 2 three off: -9
    play.advance(NEEDLE_MS / 3);
    const double between = needle();
    EXPECT_GT(between, -18);
    EXPECT_LT(between, -9);
    turn(2, true);  // two off: 0
    play.advance(NEEDLE_MS / 2);
    EXPECT_GT(needle(), between);
    EXPECT_LT(needle(), 0);
    play.advance(NEEDLE_MS / 2);
    EXPECT_DOUBLE_EQ(needle(), 0);
    play.advance(NEEDLE_MS);
    EXPECT_DOUBLE_EQ(needle(), 0);
}

TEST_F(Scene3SafeTest, LockedDoorTakesOnlyTheSafeCracker) {
    play.tap("safeLocked");
    EXPECT_EQ(play.shownLine(), Line::dialog_Scene3Safe_safeLocked);
    play.tapDialog();

    play.give(Items::ITEM_ACID);
    play.tapSlot(Items::ITEM_ACID);
    play.tap("safeLocked");
    EXPECT_EQ(play.shownLine(), Line::dialog_Scene3Safe_safeLocked_ItemAcid);
    play.tapDialog();
    EXPECT_TRUE(play.holds(Items::ITEM_ACID));
    EXPECT_FALSE(shown("safeCracker"));
    EXPECT_TRUE(enabled("safeLocked"));

    play.give(Items::ITEM_SAFE_CRACKER);
    play.tapSlot(Items::ITEM_SAFE_CRACKER);
    play.takeSounds();
    play.tap("safeLocked");
    EXPECT_FALSE(play.holds(Items::ITEM_SAFE_CRACKER));
    EXPECT_TRUE(shown("safeCracker"));
    EXPECT_TRUE(shown("pointer"));
    EXPECT_FALSE(play.object(Scenes::SCENE_3_SAFE, "pointer").mouseEnabled());
    EXPECT_FALSE(enabled("safeLocked"));
    EXPECT_THAT(play.takeSounds(), ElementsAre("SafeCrackerPlace"));
    EXPECT_DOUBLE_EQ(needle(), -18);
}

TEST_F(Scene3SafeTest, UnlockedDoorOpensOntoTheGlasses) {
    dialCombination();
    play.takeSounds();
    play.tap("safeUnlocked");
    EXPECT_THAT(play.takeSounds(), ElementsAre("SafeOpen"));
    for (int number = 1; number <= Scene3Safe::WHEELS; ++number) {
        EXPECT_FALSE(shown(wheel("big", number))) << number;
        EXPECT_FALSE(shown(wheel("small", number))) << number;
    }
    EXPECT_TRUE(shown("safeOpen"));
    EXPECT_FALSE(enabled("safeUnlocked"));

    play.tap("glasses");
    EXPECT_TRUE(play.holds(Items::ITEM_GLASSES));
    for (const std::string& scene : {Scenes::SCENE_3_SAFE, Scenes::SCENE_3, Scenes::SCENE_6}) {
        EXPECT_TRUE(play.object(scene, "noGlasses").visible()) << scene;
    }
    EXPECT_FALSE(play.reaches("glasses"));
}

// On the phone, whose inventory opens as a panel over the scene, the cracker is placed and the safe opened
// by touch just the same.
TEST(Scene3SafePhone, CrackerPlacedAndSafeOpenedByTouch) {
    RealGame play(zorvi::gameplay::GameSettings::PLATFORM_MOBILE);
    play.startNewGame();
    play.enter({Scenes::SCENE_6, Scenes::SCENE_3, Scenes::SCENE_3_SAFE});
    play.give(Items::ITEM_SAFE_CRACKER);
    play.tapSlot(Items::ITEM_SAFE_CRACKER);
    play.tap("safeLocked");
    EXPECT_TRUE(play.object(Scenes::SCENE_3_SAFE, "safeCracker").visible());
    for (const auto& [button, taps] :
         {std::pair{"up1", 1}, std::pair{"up2", 4}, std::pair{"up3", 3}, std::pair{"down4", 4}}) {
        for (int tap = 0; tap < taps; ++tap) play.tap(button);
    }
    play.advance(NEEDLE_MS);
    EXPECT_DOUBLE_EQ(play.object(Scenes::SCENE_3_SAFE, "pointer").rotation(), 90);
    play.tap("safeUnlocked");
    play.tap("glasses");
    EXPECT_TRUE(play.holds(Items::ITEM_GLASSES));
}

// A save taken while the needle turns holds an angle in between; the continued game shows the true one.
TEST_F(Scene3SafeTest, ContinuedGameShowsTheWheelsTrueReading) {
    play.give(Items::ITEM_SAFE_CRACKER);
    play.tapSlot(Items::ITEM_SAFE_CRACKER);
    play.tap("safeLocked");
    turn(1, true);
    turn(3, true, 3);
    play.advance(NEEDLE_MS / 3);
    ASSERT_NE(needle(), Scene3Safe::needleAngle({1, 0, 3, 0}));
    play.save();

    play.restartAndContinue();
    ASSERT_EQ(play.currentScene(), Scenes::SCENE_3_SAFE);
    EXPECT_EQ(digits(), (Digits{1, 0, 3, 0}));
    EXPECT_DOUBLE_EQ(needle(), Scene3Safe::needleAngle({1, 0, 3, 0}));
    EXPECT_DOUBLE_EQ(clip("pointer").rotation(), needle());
    EXPECT_TRUE(shown("safeCracker"));
    EXPECT_FALSE(enabled("safeLocked"));

    // The wheels go on from where they were.
    turn(2, true, 4);
    turn(4, false, 4);
    EXPECT_TRUE(unlocked());
}

}  // namespace
}  // namespace game
