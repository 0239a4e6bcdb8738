/*
 * Exercises the set of pixel boxes kept under a fixed maximum count. Adding may merge boxes and so
 * cover more than was asked, while subtracting is exact or refused, so a region never loses pixels
 * that it should still hold.
 */
#include "runtime/render/Region.h"

#include <gtest/gtest.h>

#include <cmath>

namespace runtime {
namespace {

TEST(RegionTest, AddingKeepsEveryPixelAddedAndMergesTheClosestBoxesWhenThereAreTooMany) {
    Region region;
    for (int i = 0; i < 40; ++i) region.add({i * 13 % 200, i * 29 % 150, i * 13 % 200 + 3, i * 29 % 150 + 2});
    EXPECT_LE(region.boxes().size(), Region::MAX_BOXES);
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(region.intersects({i * 13 % 200, i * 29 % 150, i * 13 % 200 + 1, i * 29 % 150 + 1})) << i;
    // The 40 boxes of 3 x 2 do not overlap, so 240 pixels is the least; merging can only raise it.
    EXPECT_GE(region.area(), 40 * 6);
    // A box inside another adds nothing; one around others takes their place.
    Region nested({10, 10, 20, 20});
    nested.add({12, 12, 15, 15});
    nested.add({0, 0, 30, 30});
    EXPECT_EQ(nested.boxes(), (std::vector<PixelBox>{{0, 0, 30, 30}}));
}

TEST(RegionTest, SubtractingCutsExactlyOrLeavesTheRegionWhenThePiecesWouldBeTooMany) {
    Region frame({0, 0, 100, 80});
    EXPECT_TRUE(frame.subtract({40, 30, 60, 50}));
    EXPECT_EQ(frame.boxes().size(), 4u);
    EXPECT_EQ(frame.area(), 100 * 80 - 20 * 20);
    EXPECT_FALSE(frame.intersects({40, 30, 60, 50}));
    EXPECT_TRUE(frame.intersects({39, 30, 40, 31}));
    EXPECT_TRUE(frame.subtract({0, 0, 100, 80}));
    EXPECT_TRUE(frame.isEmpty());

    // Holes punched along a strip, until one more would take too many boxes: that one is not punched.
    Region strip({0, 0, 1000, 10});
    // A refused cut returns false and changes nothing, so the area is short by exactly 5 x 6
    // pixels for each cut counted.
    int cuts = 0;
    while (strip.subtract({cuts * 20 + 5, 2, cuts * 20 + 10, 8})) ++cuts;
    EXPECT_GT(cuts, 2);
    EXPECT_LE(strip.boxes().size(), Region::MAX_BOXES);
    EXPECT_TRUE(strip.intersects({cuts * 20 + 5, 2, cuts * 20 + 10, 8}));
    EXPECT_EQ(strip.area(), 1000 * 10 - cuts * 5 * 6);
}

TEST(RegionTest, APixelBoxHoldsEveryPixelARectangleTouches) {
    // Left and top round down, right and bottom up: x runs from 0.5 to 2.5 and becomes 0 to 3.
    EXPECT_EQ(PixelBox::around({0.5, -1.5, 2, 1}), (PixelBox{0, -2, 3, 0}));
    EXPECT_TRUE(PixelBox::around({0, 0, 0, 5}).isEmpty());
    EXPECT_TRUE(PixelBox::around({std::nan(""), 0, 5, 5}).isEmpty());
}

}  // namespace
}  // namespace runtime
