/*
 * Checks a sparse grid of managed objects addressed by integer x and y, above all how its bounds
 * move in relation to its change event. The fixture's listener records each CHANGE event together
 * with the grid's maximum x at that moment, so a test can compare what a listener sees with what
 * the grid reports once the setter has returned. Later tests cover the bounds after replacement
 * and removal, and the cutting of fractional points to cells.
 */
#include "Tavik/ManagedMap.h"

#include <gtest/gtest.h>

#include "Tavik/ManagedMapEvent.h"

namespace Tavik {
namespace {

class ManagedMapTest : public ::testing::Test {
protected:
    ManagedMapPtr map = std::make_shared<ManagedMap>();
    ManagedObjectPtr a = std::make_shared<ManagedObject>();
    ManagedObjectPtr b = std::make_shared<ManagedObject>();

    struct Change {
        ManagedObjectPtr oldObject, newObject;
        std::int32_t x, y;
        // What the grid's coordinate lists said while the listener ran.
        std::int32_t maximumXThen;
    };
    std::vector<Change> changes;

    void SetUp() override {
        map->on<ManagedMapEvent>(ManagedMapEvent::CHANGE, [this](ManagedMapEvent& event) {
            EXPECT_EQ(event.owner, map.get());
            changes.push_back({event.oldObject, event.newObject, event.x, event.y, map->maximumX()});
        });
    }
};

TEST_F(ManagedMapTest, ListenersRunBeforeTheCoordinateListsChange) {
    map->setObjectAt(3, 4, a);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].oldObject, nullptr);
    EXPECT_EQ(changes[0].newObject, a);
    EXPECT_EQ(changes[0].maximumXThen, 0);
    EXPECT_EQ(map->getObjectAt(3, 4), a);
    EXPECT_EQ(map->maximumX(), 3);
    EXPECT_EQ(map->minimumX(), 3);
    // Width is the maximum minus the minimum, so one occupied column gives 3 - 3 = 0; it is no
    // count of columns.
    EXPECT_EQ(map->width(), 0);

    map->setObjectAt(3, 4, nullptr);
    EXPECT_EQ(changes[1].oldObject, a);
    EXPECT_EQ(changes[1].maximumXThen, 3);
    EXPECT_EQ(map->getObjectAt(3, 4), nullptr);
    EXPECT_EQ(map->maximumX(), 0);
    EXPECT_EQ(map->heigth(), 0);
}

TEST_F(ManagedMapTest, BoundsFollowTheOccupiedCells) {
    map->setObjectAt(-1, 2, a);
    map->setObjectAt(5, -3, b);
    map->setObjectAt(5, 7, a);
    EXPECT_EQ(map->minimumX(), -1);
    EXPECT_EQ(map->maximumX(), 5);
    EXPECT_EQ(map->minimumY(), -3);
    EXPECT_EQ(map->maximumY(), 7);
    EXPECT_EQ(map->width(), 6);
    EXPECT_EQ(map->heigth(), 10);
    map->removeObjectAt(5, 7);  // one x entry of 5 stays for (5, -3)
    EXPECT_EQ(map->maximumX(), 5);
    EXPECT_EQ(map->maximumY(), 2);
    map->setObjectAt(-1, 2, b);  // replacing keeps one entry per cell
    // A second x entry of -1 left behind by the replacement would keep the minimum at -1 here.
    // With one entry per cell, only (5, -3) remains.
    map->removeObjectAt(-1, 2);
    EXPECT_EQ(map->minimumX(), 5);
    EXPECT_EQ(map->width(), 0);
}

TEST_F(ManagedMapTest, PointsAreCutTowardsZero) {
    // The fraction is dropped, not rounded down: -1.9 becomes -1, where flooring would give -2.
    map->setObjectAtPoint(runtime::Point{2.9, -1.9}, a);
    EXPECT_EQ(map->getObjectAt(2, -1), a);
    EXPECT_EQ(map->getObjectAtPoint(runtime::Point{2.1, -1.2}), a);
    map->removeObjectAtPoint(runtime::Point{2.5, -1.5});
    EXPECT_EQ(map->getObjectAt(2, -1), nullptr);
    EXPECT_EQ(changes.back().x, 2);
    EXPECT_EQ(changes.back().y, -1);
}

}  // namespace
}  // namespace Tavik
