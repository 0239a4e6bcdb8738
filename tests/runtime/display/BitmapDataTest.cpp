/*
 * Checks pixel work on bitmaps: filling, copying, drawing display objects, and telling the objects
 * that show a bitmap about changes. The first three read single pixels back as 32-bit values with
 * alpha in the top byte. The last compares content versions taken before and after a write.
 */
#include "runtime/display/BitmapData.h"

#include <gtest/gtest.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace runtime {
namespace {

TEST(BitmapDataTest, FillRectIsClippedToTheBitmap) {
    BitmapData bitmap(4, 4, true, 0);
    // Only columns and rows 2 and 3 exist to be filled. Red is compared with a tolerance of 1
    // because it is read back from a half-transparent pixel.
    bitmap.fillRect({2, 2, 10, 10}, 0x80FF0000);
    EXPECT_EQ(bitmap.getPixel32(1, 1), 0u);
    EXPECT_EQ(bitmap.getPixel32(3, 3) >> 24, 0x80u);
    EXPECT_NEAR(double((bitmap.getPixel32(3, 3) >> 16) & 0xFF), 255, 1);
    // The rectangle spans -5 up to but not including 1, so just pixel (0, 0) is hit.
    bitmap.fillRect({-5, -5, 6, 6}, 0xFF0000FF);
    EXPECT_EQ(bitmap.getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(bitmap.getPixel32(1, 0), 0u);
}

TEST(BitmapDataTest, CopyPixelsCopiesAlphaAndClipsToBothBitmaps) {
    BitmapData source(3, 3, true, 0x00000000);
    source.setPixel32(0, 0, 0xFF112233);
    source.setPixel32(2, 2, 0x40FFFFFF);
    BitmapData target(3, 3, true, 0xFFFFFFFF);
    // Shifted by one, source (1, 1) lands on (2, 2), while source (2, 2) would land on (3, 3) and
    // is cut off.
    target.copyPixels(source, {0, 0, 3, 3}, {1, 1});
    EXPECT_EQ(target.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(target.getPixel32(1, 1), 0xFF112233u);
    EXPECT_EQ(target.getPixel32(2, 2), 0u);  // transparent source pixels replace what was there
    // Within one bitmap, an overlapping copy reads the pixels as they were.
    BitmapData strip(4, 1, true, 0);
    for (int x = 0; x < 4; ++x) strip.setPixel32(x, 0, 0xFF000000u | unsigned(x + 1));
    // The values 1 2 3 4 become 1 1 2 3. Copying in place from left to right would smear the first
    // pixel and give 1 1 1 1.
    strip.copyPixels(strip, {0, 0, 3, 1}, {1, 0});
    EXPECT_EQ(strip.getPixel32(1, 0) & 0xFF, 1u);
    EXPECT_EQ(strip.getPixel32(3, 0) & 0xFF, 3u);
}

TEST(BitmapDataTest, DrawRendersAnObjectThroughTheMatrixIgnoringItsOwnPlacement) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setX(500);  // not used by draw
    sprite->graphics().beginFill(0x0000FF);
    sprite->graphics().drawRect(0, 0, 2, 2);
    auto child = sprite->addChild(std::make_shared<Shape>());
    child->setX(2);
    child->graphics().beginFill(0xFF0000);
    child->graphics().drawRect(0, 0, 2, 2);
    BitmapData bitmap(10, 10, true, 0);
    // Scaling by 2 and moving by 1 puts the blue square at 1 to 5 on both axes. The child's x of 2
    // still counts, so the red one covers 5 to 9 across.
    bitmap.draw(*sprite, Matrix::fromComponents(2, 2, 0, 1, 1));
    EXPECT_EQ(bitmap.getPixel32(0, 0), 0u);
    EXPECT_EQ(bitmap.getPixel32(2, 2), 0xFF0000FFu);
    EXPECT_EQ(bitmap.getPixel32(6, 4), 0xFFFF0000u);
    EXPECT_EQ(bitmap.getPixel32(9, 9), 0u);
}

TEST(BitmapDataTest, ChangingPixelsRedrawsTheBitmapsThatShowThem) {
    auto data = std::make_shared<BitmapData>(2, 2);
    auto shown = std::make_shared<Bitmap>(data);
    auto filler = std::make_shared<Shape>();
    filler->graphics().beginBitmapFill(data);
    filler->graphics().drawRect(0, 0, 4, 4);
    auto shownVersion = shown->contentVersion();
    auto fillerVersion = filler->contentVersion();
    // Cleared first, so that the flag seen below can come only from the pixel write.
    shown->clearNeedsRedraw();
    data->setPixel32(0, 0, 0xFF000000);
    EXPECT_NE(shown->contentVersion(), shownVersion);
    EXPECT_NE(filler->contentVersion(), fillerVersion);
    EXPECT_TRUE(shown->needsRedraw());
    // A bitmap no longer shown tells nobody.
    shown->setBitmapData(nullptr);
    // The version is read again after the bitmap is taken away, so a change made by that step
    // itself does not matter.
    shownVersion = shown->contentVersion();
    data->setPixel32(1, 1, 0xFF000000);
    EXPECT_EQ(shown->contentVersion(), shownVersion);
}

}  // namespace
}  // namespace runtime
