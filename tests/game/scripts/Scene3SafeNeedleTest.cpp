// The safe cracker's needle: how far the wheels are from the combination, as an angle.
#include <gtest/gtest.h>

#include <array>

#include "game/Scene3Safe.h"

namespace game {
namespace {

using Digits = std::array<int, Scene3Safe::WHEELS>;

struct NeedleCase {
    Digits digits;
    double angle;
};

// The combination is 1, 4, 3, 6; each digit off, counted the short way round the dial, takes 9 degrees.
TEST(Scene3SafeNeedle, AngleFallsNineDegreesPerDigitOffTheShortWayRound) {
    const NeedleCase cases[] = {
        {{1, 4, 3, 6}, 90},    // the combination
        {{0, 0, 0, 0}, -18},   // distances 1, 4, 3, 4
        {{9, 9, 9, 9}, -36},   // distances 2, 5, 4, 3
        {{6, 9, 8, 1}, -90},   // five off on every wheel: the farthest
        {{2, 4, 3, 6}, 81},    // one up on wheel 1
        {{1, 4, 3, 5}, 81},    // one down on wheel 4
        {{1, 4, 3, 0}, 54},    // 6 to 0 is four the short way (through 7, 8, 9), not six
        {{1, 4, 3, 1}, 45},    // 6 to 1: five either way
        {{9, 4, 3, 6}, 72},    // 1 to 9: two through 0
        {{1, 8, 3, 6}, 54},    // 4 to 8: four
        {{1, 9, 3, 6}, 45},    // 4 to 9: five
    };
    for (const NeedleCase& c : cases) {
        EXPECT_DOUBLE_EQ(Scene3Safe::needleAngle(c.digits), c.angle)
            << c.digits[0] << c.digits[1] << c.digits[2] << c.digits[3];
    }
}

}  // namespace
}  // namespace game
