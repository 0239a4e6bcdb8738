/*
 * Checks a sprite that cuts a bitmap into nine slices around a centre rectangle and takes up a
 * change of size in its middle column and row. The tests build the sprite from the same patterned
 * bitmap and centre, then change its size, scale or bitmap. Most of them read the child slices
 * back through layout() and compare them with rectangles worked out by hand, so the child order
 * (corners, edges, centre) matters throughout. The last test renders the sprite through a headless
 * host instead and compares the corner pixels with the source.
 */
#include "zorvi/util/Scale9BitmapSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "runtime/core/ByteArray.h"
#include "runtime/core/Errors.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/net/ImageDecoder.h"

namespace zorvi::util {
namespace {

using runtime::BitmapData;
using runtime::Rectangle;
using runtime::Sprite;

// A 30 x 24 bitmap whose every pixel differs from its neighbours, so that any shift or stretch shows.
runtime::BitmapDataPtr patterned(std::uint32_t blue = 0x40) {
    auto bitmap = std::make_shared<BitmapData>(30, 24, false);
    for (int y = 0; y < bitmap->height(); ++y) {
        for (int x = 0; x < bitmap->width(); ++x) {
            // The largest steps are 29 * 8 = 232 for red and 23 * 10 = 230 for green, so neither
            // spills into the next channel. Blue is the same all over, which lets two bitmaps of
            // one size differ in every pixel.
            bitmap->setPixel32(x, y, 0xFF000000u | std::uint32_t(x * 8) << 16 | std::uint32_t(y * 10) << 8 | blue);
        }
    }
    return bitmap;
}

// Margins of different widths on every side: left 10, right 8, top 8, bottom 10.
const Rectangle CENTRE{10, 8, 12, 6};
// The least width the sprite can take: left 10 plus right 8. The vertical sum is 8 + 10, the same
// total from different parts, so swapped margins show in the slice positions and not in these
// sums.
constexpr double HORIZONTAL_MARGINS = 18;
constexpr double VERTICAL_MARGINS = 18;

// The cast is unchecked and relies on the children of the sprite being Sprites.
Sprite& slice(const Scale9BitmapSprite& sprite, int index) {
    return static_cast<Sprite&>(*sprite.getChildAt(index));
}

// Where each slice stands and how large it shows: x, y, width, height.
std::vector<Rectangle> layout(const Scale9BitmapSprite& sprite) {
    std::vector<Rectangle> slices;
    for (int i = 0; i < sprite.numChildren(); ++i) {
        const Sprite& piece = slice(sprite, i);
        slices.push_back({piece.x(), piece.y(), piece.width(), piece.height()});
    }
    return slices;
}

TEST(Scale9BitmapSpriteTest, NineSlicesInTheOrderCornersEdgesCentreEachFilledWithItsRegion) {
    Scale9BitmapSprite sprite(*patterned(), CENTRE);
    // Corners and edges both run clockwise, the corners from the top left and the edges from the
    // top. The right column starts at 10 + 12 = 22 and the bottom row at 8 + 6 = 14.
    const std::vector<Rectangle> regions{
        {0, 0, 10, 8}, {22, 0, 8, 8}, {22, 14, 8, 10}, {0, 14, 10, 10},  // corners
        {10, 0, 12, 8}, {22, 8, 8, 6}, {10, 14, 12, 10}, {0, 8, 10, 6},  // top, right, bottom, left edges
        {10, 8, 12, 6},                                                  // centre
    };
    // Stops the test on a wrong count, because the loop below fetches children by the fixed
    // indices 0 to 8.
    ASSERT_EQ(sprite.numChildren(), 9);
    EXPECT_EQ(layout(sprite), regions);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const auto& groups = slice(sprite, i).graphics().groups();
        ASSERT_EQ(groups.size(), 1u);
        const auto& fill = groups[0].fill;
        EXPECT_EQ(fill.kind, runtime::Graphics::Fill::Kind::Bitmap);
        // The fill is moved back by the origin of the region, so that the region begins at the
        // slice's own 0, 0. For the bottom right corner that is a shift by -22, -14, which brings
        // bitmap pixel 22, 14 to the slice's origin.
        EXPECT_EQ(fill.matrix, runtime::Matrix::translation(-regions[i].x, -regions[i].y));
        EXPECT_FALSE(fill.repeat);
        EXPECT_FALSE(fill.smooth);
        // The drawing starts at 0, 0 in every slice; where a slice stands comes from its x and y
        // alone.
        EXPECT_EQ(slice(sprite, i).graphics().bounds(), (Rectangle{0, 0, regions[i].width, regions[i].height}));
    }
    EXPECT_EQ(sprite.width(), 30);
    EXPECT_EQ(sprite.height(), 24);
}

TEST(Scale9BitmapSpriteTest, TheSpriteKeepsItsOwnCopyOfTheBitmap) {
    runtime::BitmapDataPtr bitmap = patterned();
    Scale9BitmapSprite sprite(*bitmap, CENTRE);
    const std::uint32_t before = slice(sprite, 0).graphics().groups()[0].fill.bitmap->getPixel32(1, 1);
    // Pixel 1, 1 lies in the top left slice and held 0xFF080A40, so white is a real change that
    // would show through a shared bitmap.
    bitmap->setPixel32(1, 1, 0xFFFFFFFF);
    EXPECT_EQ(slice(sprite, 0).graphics().groups()[0].fill.bitmap->getPixel32(1, 1), before);
}

TEST(Scale9BitmapSpriteTest, WidthAndHeightStretchOnlyTheMiddle) {
    struct Case {
        const char* what;
        double width, height;
        double centreWidth, centreHeight;
    };
    const Case cases[] = {
        {"larger", 100, 60, 82, 42},
        {"the margin sums: a centre of no size", HORIZONTAL_MARGINS, VERTICAL_MARGINS, 0, 0},
        {"below the margin sums: the corners keep their size", 5, 3, 0, 0},
        {"back from nothing", 40, 30, 22, 12},
    };
    // One sprite runs through the cases in order. The last case therefore starts from a centre of
    // no size, where a stretch worked out as a factor of the current size would stay at nothing.
    Scale9BitmapSprite sprite(*patterned(), CENTRE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sprite.setWidth(c.width);
        sprite.setHeight(c.height);
        // The right column follows the centre: at width 100 the centre takes 100 - 18 = 82 and the
        // column stands at 92. At width 5 the centre is 0 and the column stands at 10.
        const double right = 10 + c.centreWidth;
        const double bottom = 8 + c.centreHeight;
        const std::vector<Rectangle> expected{
            {0, 0, 10, 8}, {right, 0, 8, 8}, {right, bottom, 8, 10}, {0, bottom, 10, 10},
            {10, 0, c.centreWidth, 8}, {right, 8, 8, c.centreHeight}, {10, bottom, c.centreWidth, 10},
            {0, 8, 10, c.centreHeight}, {10, 8, c.centreWidth, c.centreHeight},
        };
        EXPECT_EQ(layout(sprite), expected);
        // The reported size stops at the margins, so a width set to 5 reads back as 18.
        EXPECT_EQ(sprite.width(), std::max(c.width, HORIZONTAL_MARGINS));
        EXPECT_EQ(sprite.height(), std::max(c.height, VERTICAL_MARGINS));
        // A scale in the sprite's own matrix would stretch the corners along with the middle, so
        // the size has to go into the slices.
        EXPECT_TRUE(sprite.transformMatrix().isIdentityLinear());
    }
}

TEST(Scale9BitmapSpriteTest, ScaleScalesTheMiddleAndReadsTheCentresScale) {
    Scale9BitmapSprite sprite(*patterned(), CENTRE);
    // Three times the centre's 12 is 36, so the right column moves to 46 and the whole width
    // becomes 54. The scale that reads back is the centre's 3, not 54 / 30 = 1.8. Vertically 6 *
    // 0.5 = 3, which puts the bottom row at 11 and gives a height of 21.
    sprite.setScaleX(3);
    sprite.setScaleY(0.5);
    EXPECT_EQ(sprite.scaleX(), 3);
    EXPECT_EQ(sprite.scaleY(), 0.5);
    const std::vector<Rectangle> expected{
        {0, 0, 10, 8}, {46, 0, 8, 8}, {46, 11, 8, 10}, {0, 11, 10, 10},
        {10, 0, 36, 8}, {46, 8, 8, 3}, {10, 11, 36, 10}, {0, 8, 10, 3}, {10, 8, 36, 3},
    };
    EXPECT_EQ(layout(sprite), expected);
    EXPECT_EQ(sprite.width(), 54);
    EXPECT_EQ(sprite.height(), 21);
    EXPECT_TRUE(sprite.transformMatrix().isIdentityLinear());
}

TEST(Scale9BitmapSpriteTest, UpdateStateRedrawsFromABitmapOfTheSameSizeOnly) {
    Scale9BitmapSprite sprite(*patterned(), CENTRE);
    // Widened first, so that an update which fell back to the bitmap's own 30 x 24 layout would
    // show.
    sprite.setWidth(50);
    const std::vector<Rectangle> placed = layout(sprite);
    // Returns the pointer, so the comparisons below ask whether it is the same bitmap object, not
    // whether the pixels are alike.
    auto shownBitmap = [&](int i) { return slice(sprite, i).graphics().groups()[0].fill.bitmap; };
    const runtime::BitmapDataPtr original = shownBitmap(0);

    // The first two sizes are off by one pixel in one direction, so both width and height have to
    // be compared.
    for (auto [width, height] : {std::pair{31, 24}, {30, 23}, {15, 12}}) {
        try {
            sprite.updateState(BitmapData(width, height, false));
            ADD_FAILURE() << "accepted " << width << " x " << height;
        } catch (const runtime::ArgumentError& error) {
            EXPECT_STREQ(error.what(), "New and old bitmapData dimensions must be equal");
        }
        // A refused bitmap must leave all nine fills as they were, which means the size is tested
        // before any slice is redrawn.
        for (int i = 0; i < 9; ++i) EXPECT_EQ(shownBitmap(i), original);
        EXPECT_EQ(layout(sprite), placed);
    }

    runtime::BitmapDataPtr replacement = patterned(0xC0);
    sprite.updateState(*replacement);
    EXPECT_EQ(layout(sprite), placed);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NE(shownBitmap(i), original);
        // The slices share a single copy of the new bitmap.
        EXPECT_EQ(shownBitmap(i), shownBitmap(0));
        // Still one group: the old drawing is cleared before the new one, or the groups would pile
        // up with each update.
        EXPECT_EQ(slice(sprite, i).graphics().groups().size(), 1u);
    }
    EXPECT_EQ(shownBitmap(0)->getPixel32(29, 23), replacement->getPixel32(29, 23));
    replacement->setPixel32(29, 23, 0xFFFFFFFF);
    EXPECT_NE(shownBitmap(0)->getPixel32(29, 23), 0xFFFFFFFFu);
}

// The frame of a headless host written as PNG and read back.
runtime::BitmapDataPtr renderedPng(runtime::HeadlessHost& host, const std::filesystem::path& path) {
    host.screenshot(path.string());
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return runtime::ImageDecoder::decode(runtime::ByteArray(std::move(bytes)));
}

TEST(Scale9BitmapSpriteTest, StretchedOnScreenItsCornersStayPixelIdentical) {
    constexpr int LEFT = 4;
    constexpr int TOP = 3;
    const runtime::BitmapDataPtr source = patterned();
    // The process id in the name keeps test runs at the same time out of each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("scale9-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // 18 is the margins alone, with no centre left. 120 still fits the 140 wide stage after the
    // offset of 4.
    for (int width : {18, 45, 120}) {
        SCOPED_TRACE(width);
        runtime::HeadlessHost host(140, 40);
        auto sprite = host.stage().addChild(std::make_shared<Scale9BitmapSprite>(*source, CENTRE));
        sprite->setX(LEFT);
        sprite->setY(TOP);
        sprite->setWidth(width);
        sprite->setHeight(32);
        const runtime::BitmapDataPtr frame = renderedPng(host, folder / ("width-" + std::to_string(width) + ".png"));
        ASSERT_TRUE(frame);
        struct Corner {
            int sourceX, sourceY, width, height, shownX, shownY;
        };
        const Corner corners[] = {
            {0, 0, 10, 8, 0, 0},
            {22, 0, 8, 8, width - 8, 0},
            {22, 14, 8, 10, width - 8, 32 - 10},
            {0, 14, 10, 10, 0, 32 - 10},
        };
        // Counted over all 324 corner pixels and checked once, so a shifted corner gives one
        // failure and not hundreds.
        int mismatches = 0;
        for (const Corner& corner : corners) {
            for (int y = 0; y < corner.height; ++y) {
                for (int x = 0; x < corner.width; ++x) {
                    mismatches += frame->getPixel32(LEFT + corner.shownX + x, TOP + corner.shownY + y) !=
                                  source->getPixel32(corner.sourceX + x, corner.sourceY + y);
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
        // Nothing of the picture shows beyond its width.
        EXPECT_EQ(frame->getPixel32(LEFT + width, TOP + 10), 0xFFFFFFFFu);
        // Row 10 lies below the top margin of 8 and above the bottom row at 32 - 10 = 22, so this
        // is the last column of the stretched right edge. With its blue of 0x40 the pattern holds
        // no white.
        EXPECT_NE(frame->getPixel32(LEFT + width - 1, TOP + 10), 0xFFFFFFFFu);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zorvi::util
