/*
 * Runs the easing curves as plain functions from progress to value. One table drives the checks
 * that hold for all of them, namely exact ends and steady movement, while a second table pins
 * single points that tell the shapes apart.
 */
#include "runtime/time/Ease.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

struct Curve {
    const char* name;
    Ease::Function function;
};

const Curve curves[] = {
    {"linear", Ease::linear},
    {"quadraticIn", Ease::quadraticIn},
    {"quadraticOut", Ease::quadraticOut},
    {"quadraticInOut", Ease::quadraticInOut},
    {"cubicIn", Ease::cubicIn},
    {"cubicOut", Ease::cubicOut},
    {"cubicInOut", Ease::cubicInOut},
    {"exponentialIn", Ease::exponentialIn},
    {"exponentialOut", Ease::exponentialOut},
    {"exponentialInOut", Ease::exponentialInOut},
};

// Compared without tolerance, so an exponential curve has to be rescaled: a bare power of two
// never comes down to zero.
TEST(EaseTest, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (const auto& curve : curves) {
        EXPECT_EQ(curve.function(0), 0.0) << curve.name;
        EXPECT_EQ(curve.function(1), 1.0) << curve.name;
    }
}

TEST(EaseTest, EveryCurveMovesForwardWithoutOvershooting) {
    for (const auto& curve : curves) {
        double previous = 0;
        for (int step = 1; step <= 100; ++step) {
            double value = curve.function(step / 100.0);
            // Equal neighbours are allowed; only a step backwards fails.
            EXPECT_GE(value, previous) << curve.name << " at " << step;
            EXPECT_LE(value, 1.0) << curve.name << " at " << step;
            previous = value;
        }
    }
}

TEST(EaseTest, CurvesHaveTheirShapeAtTheMiddleAndTheQuarters) {
    struct Case {
        Ease::Function function;
        double progress;
        double expected;
    };
    // The exponential values come from (2^(10p) - 1) / 1023: at p = 0.5 that is 31 / 1023. An
    // in-out curve runs the in curve at half height up to the middle, so at 0.25 it gives half of
    // that, 15.5 / 1023.
    const Case cases[] = {
        {Ease::linear, 0.25, 0.25},
        {Ease::quadraticIn, 0.5, 0.25},
        {Ease::quadraticOut, 0.5, 0.75},
        {Ease::quadraticInOut, 0.25, 0.125},
        {Ease::quadraticInOut, 0.5, 0.5},
        {Ease::quadraticInOut, 0.75, 0.875},
        {Ease::cubicIn, 0.5, 0.125},
        {Ease::cubicOut, 0.5, 0.875},
        {Ease::cubicInOut, 0.25, 0.0625},
        {Ease::exponentialIn, 0.5, 31.0 / 1023},
        {Ease::exponentialOut, 0.5, 1 - 31.0 / 1023},
        {Ease::exponentialInOut, 0.5, 0.5},
        {Ease::exponentialInOut, 0.25, 15.5 / 1023},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.function(c.progress), c.expected, 1e-12) << c.progress;
}

}  // namespace
}  // namespace runtime
