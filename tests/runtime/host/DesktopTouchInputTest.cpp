/*
 * Feeds finger and gesture events to the touch translator by hand and compares the pointer, zoom
 * and pan actions it returns. One finger acts as the pointer; with two fingers multiGesture yields
 * a zoom and a pan, in that order, which run through Begin, Update and End. The translator
 * remembers the fingers that are down and the last gesture step, so the order of calls within a
 * test matters.
 */
#include "runtime/host/DesktopTouchInput.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

using Kind = TouchAction::Kind;
using Phase = TouchAction::Phase;
using Actions = std::vector<TouchAction>;

TEST(DesktopTouchInputTest, OneFingerIsThePointer) {
    DesktopTouchInput touch;
    // The move comes before the press, so the pointer is already in place when the button goes
    // down.
    EXPECT_EQ(touch.fingerDown(7, 10, 20), (Actions{{Kind::PointerMove, 10, 20}, {Kind::PointerDown, 10, 20}}));
    EXPECT_EQ(touch.fingerMotion(7, 15, 25), (Actions{{Kind::PointerMove, 15, 25}}));
    EXPECT_EQ(touch.fingerUp(7, 15, 25), (Actions{{Kind::PointerUp, 15, 25}}));
    EXPECT_TRUE(touch.fingerMotion(7, 1, 1).empty());  // a finger no longer down moves nothing
}

TEST(DesktopTouchInputTest, ASpreadingPinchZoomsAndPansFromBeginToEndWithoutClicking) {
    DesktopTouchInput touch;
    touch.fingerDown(1, 100, 100);
    EXPECT_TRUE(touch.fingerDown(2, 200, 100).empty());
    touch.fingerMotion(2, 220, 100);

    Actions begin = touch.multiGesture(160, 100, 10, 2);
    ASSERT_EQ(begin.size(), 2u);
    EXPECT_EQ(begin[0].kind, Kind::Zoom);
    EXPECT_EQ(begin[0].phase, Phase::Begin);
    EXPECT_DOUBLE_EQ(begin[0].scale, 60.0 / 50.0);  // the spread grew from 50 to 60 pixels
    // The first step has no earlier centre to measure from, so its pan offset is 0, 0.
    EXPECT_EQ(begin[1], (TouchAction{Kind::Pan, 160, 100, Phase::Begin, 1, 0, 0}));

    EXPECT_TRUE(touch.fingerMotion(1, 90, 100).empty());  // the pointer no longer follows the first finger
    Actions update = touch.multiGesture(170, 104, 10, 2);
    EXPECT_EQ(update[0].phase, Phase::Update);
    // The fingers, now at 90 and 220, would give a spread of 65. The expected 70 is the earlier
    // spread of 60 plus the reported change of 10.
    EXPECT_DOUBLE_EQ(update[0].scale, 70.0 / 60.0);  // since the step before
    EXPECT_EQ(update[1], (TouchAction{Kind::Pan, 170, 104, Phase::Update, 1, 10, 4}));

    // Lifting one finger ends both gestures at the last centre, 170, 104, and not where the finger
    // was. The other finger then lifts without a PointerUp.
    EXPECT_EQ(touch.fingerUp(2, 230, 100), (Actions{{Kind::Zoom, 170, 104, Phase::End}, {Kind::Pan, 170, 104, Phase::End}}));
    EXPECT_TRUE(touch.fingerUp(1, 90, 100).empty());

    // The next single touch is a pointer again.
    EXPECT_EQ(touch.fingerDown(3, 5, 5).size(), 2u);
    EXPECT_EQ(touch.fingerUp(3, 5, 5), (Actions{{Kind::PointerUp, 5, 5}}));
}

TEST(DesktopTouchInputTest, TheFirstScaleIsTheSpreadAfterTheStepOverTheSpreadBefore) {
    struct Case {
        const char* label;
        double spreadChange;
        bool fingersKnown;  // two fingers 100 pixels apart after the step: a spread of 50
        double scale;
    };
    // With unknown fingers the spread before the step is taken as 100, and the spread after it is
    // held at 1 or more: -150 gives 1 / 100 and not a negative scale.
    const Case cases[] = {
        {"closing pinch", -20, true, 50.0 / 70.0},
        {"still fingers", 0, true, 1},
        {"spreading pinch", 25, true, 50.0 / 25.0},
        {"spreading, fingers unknown", 25, false, 125.0 / 100.0},
        {"closing past nothing, fingers unknown", -150, false, 1.0 / 100.0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        DesktopTouchInput touch;
        if (testCase.fingersKnown) {
            touch.fingerDown(1, 0, 0);
            touch.fingerDown(2, 100, 0);
        }
        Actions begin = touch.multiGesture(50, 0, testCase.spreadChange, 2);
        ASSERT_EQ(begin.size(), 2u);
        EXPECT_NEAR(begin[0].scale, testCase.scale, 1e-9);
    }
}

TEST(DesktopTouchInputTest, AGestureOfOneFingerIsNone) {
    DesktopTouchInput touch;
    EXPECT_TRUE(touch.multiGesture(10, 10, 5, 1).empty());
}

}  // namespace
}  // namespace runtime
