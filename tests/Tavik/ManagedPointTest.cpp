/*
 * Checks a state object of two numbers against plain point arithmetic, and which writes raise
 * events. The fixture listens to both attributes and logs each event as name=value, so the order
 * of assignments can be compared as a list. The direct setters bypass that log, which lets a test
 * prepare a point silently.
 */
#include "Tavik/ManagedPoint.h"

#include <gtest/gtest.h>

#include "Tavik/ManagedObjectEvent.h"

namespace Tavik {
namespace {

class ManagedPointTest : public ::testing::Test {
protected:
    ManagedPoint point;
    std::vector<std::string> events;

    void SetUp() override {
        for (const auto& attribute : ManagedPoint::ATTRIBUTES) {
            point.on<ManagedObjectEvent>(attribute, [this](ManagedObjectEvent& event) {
                events.push_back(event.type() + "=" + event.newValue.toText());
            });
        }
    }
};

TEST_F(ManagedPointTest, KeepsItsOwnNamesAndOrder) {
    EXPECT_EQ(ManagedPoint::ATTRIBUTES, (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(ManagedPoint::ATTRIBUTES_TYPES, (std::vector<std::string>{"Number", "Number"}));
    EXPECT_EQ(point.x(), 0);
    EXPECT_EQ(point.y(), 0);
}

TEST_F(ManagedPointTest, NormalizeScalesToTheLengthAndAssignsXThenY) {
    point.XDirectUnsafe(3);
    point.YDirectUnsafe(4);
    EXPECT_TRUE(events.empty());
    // The length is 5, so both coordinates are scaled by 10 / 5 = 2: 3 becomes 6 and 4 becomes 8.
    point.normalize(10);
    EXPECT_EQ(events, (std::vector<std::string>{"x=6", "y=8"}));
    point.normalize();
    EXPECT_DOUBLE_EQ(point.x(), 0.6);
    EXPECT_DOUBLE_EQ(point.y(), 0.8);
}

TEST_F(ManagedPointTest, TheOriginStaysWhereItIs) {
    // A zero length cannot be scaled, so the coordinates stay 0 instead of becoming NaN. Both are
    // still assigned, hence two events without a change.
    point.normalize(5);
    EXPECT_EQ(point.toPoint(), (runtime::Point{0, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"x=0", "y=0"}));
}

TEST_F(ManagedPointTest, MeasuresAndComparesLikeAPlainPoint) {
    point.x(-1);
    point.setAttribute("y", 2);
    ManagedPoint other;
    other.XDirectUnsafe(2);
    other.YDirectUnsafe(6);
    EXPECT_EQ(ManagedPoint::distance(point, other), 5);
    EXPECT_FALSE(point.equals(other));
    other.XDirectUnsafe(-1);
    other.YDirectUnsafe(2);
    EXPECT_TRUE(point.equals(other));
    EXPECT_EQ(point.point(), (runtime::Point{-1, 2}));
    EXPECT_EQ(events, (std::vector<std::string>{"x=-1", "y=2"}));
}

}  // namespace
}  // namespace Tavik
