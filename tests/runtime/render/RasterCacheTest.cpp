/*
 * Checks when drawn content is turned into a cairo surface, what that surface holds and how long
 * it is kept. In the tests of the cache, a key is built from an owner's address, a version and a
 * matrix and goes to obtain with bounds and a painter; find, size and the count of rasterizations
 * then tell what happened. The tests of the raster itself call the static rasterize, which needs
 * no cache, and look at the surface, its origin and its opaque area. Caches are local to their
 * test, so only the owners' addresses are shared.
 */
#include "runtime/render/RasterCache.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

// Only the addresses matter, as identities for keys; the numbers stored here are not read.
int owners[4];

// A square with a darker quarter: not one colour, so that its raster keeps every pixel.
RasterCache::Painter square() {
    // The first fill sets no colour and takes the source the context comes with; the second sets
    // its own, which is what makes the two areas differ.
    return [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 10, 10);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 0, 5, 5);
        cairo_set_source_rgb(cr, 0.5, 0, 0);
        cairo_fill(cr);
    };
}

TEST(RasterCacheTest, ARasterIsMadeOncePerOwnerVersionAndLinearTransform) {
    RasterCache cache(1u << 20);
    Matrix placed = Matrix::fromComponents(2, 2, 0, 13.7, 4.2);
    Matrix elsewhere = Matrix::fromComponents(2, 2, 0, 300, 9);
    const Rectangle bounds{0, 0, 10, 10};
    const auto& raster = cache.obtain(RasterCache::keyFor(&owners[0], 1, placed), placed, bounds, square());
    // 10 units scaled by 2 make 20 pixels. The offset of 13.7 adds no column for a partly covered
    // edge, because the position is not part of the raster.
    EXPECT_EQ(cairo_image_surface_get_width(raster.surface.get()), 20);
    cache.obtain(RasterCache::keyFor(&owners[0], 1, elsewhere), elsewhere, bounds, square());
    EXPECT_EQ(cache.rasterizations(), 1u);
    Matrix turned = Matrix::fromComponents(2, 2, 45, 0, 0);
    const auto& turnedRaster = cache.obtain(RasterCache::keyFor(&owners[0], 1, turned), turned, bounds, square());
    // The side is 20 pixels after scaling, so at 45 degrees the leftmost corner lies at -20 * sin
    // 45 = -14.14, and the origin is rounded down to -15.
    EXPECT_EQ(turnedRaster.originX, -15);  // the turned square reaches left of its origin
    EXPECT_EQ(cache.rasterizations(), 2u);
    EXPECT_EQ(cache.size(), 2u);
}

TEST(RasterCacheTest, ANewVersionReplacesTheOwnersOlderRasters) {
    RasterCache cache(1u << 20);
    Matrix identity;
    cache.obtain(RasterCache::keyFor(&owners[0], 1, identity), identity, {0, 0, 10, 10}, square());
    cache.obtain(RasterCache::keyFor(&owners[1], 1, identity), identity, {0, 0, 10, 10}, square());
    cache.obtain(RasterCache::keyFor(&owners[0], 2, identity), identity, {0, 0, 10, 10}, square());
    // Three rasters were made but two remain: version 2 of the first owner pushed out its version
    // 1 and left the other owner's alone.
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.find(RasterCache::keyFor(&owners[0], 1, identity)), nullptr);
    EXPECT_NE(cache.find(RasterCache::keyFor(&owners[1], 1, identity)), nullptr);
}

TEST(RasterCacheTest, TheLeastRecentlyUsedRastersGoWhenTheBudgetIsFull) {
    // Four bytes a pixel give 400 bytes, so the budget of 800 holds exactly two of these rasters
    // and the third forces one out.
    const std::size_t oneRaster = 10 * 10 * 4;
    RasterCache cache(2 * oneRaster);
    Matrix identity;
    auto keyOf = [&](int owner) { return RasterCache::keyFor(&owners[owner], 1, identity); };
    cache.obtain(keyOf(0), identity, {0, 0, 10, 10}, square());
    cache.obtain(keyOf(1), identity, {0, 0, 10, 10}, square());
    cache.find(keyOf(0));  // used again: now 1 is the oldest
    cache.obtain(keyOf(2), identity, {0, 0, 10, 10}, square());
    EXPECT_NE(cache.find(keyOf(0)), nullptr);
    EXPECT_EQ(cache.find(keyOf(1)), nullptr);
    EXPECT_NE(cache.find(keyOf(2)), nullptr);
    EXPECT_EQ(cache.bytesUsed(), 2 * oneRaster);
    // A raster bigger than the whole budget is still kept while it is the newest.
    cache.obtain(keyOf(3), identity, {0, 0, 100, 100}, square());
    EXPECT_EQ(cache.size(), 1u);
}

TEST(RasterCacheTest, RastersMadeElsewhereCanBeInserted) {
    RasterCache cache(1u << 20);
    Matrix half = Matrix::fromComponents(0.5, 0.5, 0, 0, 0);
    auto made = RasterCache::rasterize(half, {0, 0, 10, 10}, square());
    // The last argument is part of the key too: the same owner, version and matrix with 4 in place
    // of 3 find nothing below.
    auto key = RasterCache::keyFor(&owners[0], 7, half, 3);
    cache.insert(key, made);
    const auto* found = cache.find(key);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(found->surface.get()), 5);
    EXPECT_EQ(cache.find(RasterCache::keyFor(&owners[0], 7, half, 4)), nullptr);
}

TEST(RasterCacheTest, ContentTooLargeToKeepWholeIsRasterisedForItsWindowOnly) {
    RasterCache cache(1u << 20);
    const Matrix grown = Matrix::fromComponents(4000, 4000, 0, 0, 0);
    EXPECT_TRUE(cache.fitsWhole(Matrix{}, {0, 0, 10, 10}));
    // Past cairo's longest side, or past a quarter of the budget.
    EXPECT_FALSE(cache.fitsWhole(grown, {0, 0, 10, 10}));
    // 300 x 300 pixels at four bytes are 360000 bytes, over the 262144 that are a quarter of this
    // budget, though the sides are far below cairo's limit.
    EXPECT_FALSE(cache.fitsWhole(Matrix::fromComponents(30, 30, 0, 0, 0), {0, 0, 10, 10}));
    EXPECT_EQ(RasterCache::rasterize(grown, {0, 0, 10, 10}, square()).surface, nullptr);

    // The window is in pixels after the transform, where the content spans 40000 each way. The
    // raster takes the window's size and has its corner as origin.
    const Rectangle window{1000, 2000, 64, 48};
    const auto part = RasterCache::rasterize(grown, {0, 0, 10, 10}, square(), &window);
    ASSERT_NE(part.surface, nullptr);
    EXPECT_EQ(part.originX, 1000);
    EXPECT_EQ(part.originY, 2000);
    EXPECT_EQ(cairo_image_surface_get_width(part.surface.get()), 64);
    EXPECT_EQ(cairo_image_surface_get_height(part.surface.get()), 48);
    // It ends at x = -436, left of the content's edge at 0, so nothing overlaps and the surface is
    // null.
    const Rectangle outside{-500, 0, 64, 48};
    EXPECT_EQ(RasterCache::rasterize(grown, {0, 0, 10, 10}, square(), &outside).surface, nullptr);
}

TEST(RasterCacheTest, APlainRectangleKeepsOnePixelAndPaintsItsWholeArea) {
    const Matrix identity;
    const auto plain = RasterCache::rasterize(identity, {0, 0, 40, 30}, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 40, 30);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
        cairo_fill(cr);
    });
    EXPECT_TRUE(plain.uniform);
    EXPECT_EQ(cairo_image_surface_get_width(plain.surface.get()), 1);
    // The surface shrinks to one pixel, so the area to paint has to be read from width and height,
    // not from the surface.
    EXPECT_EQ(plain.width, 40);
    EXPECT_EQ(plain.height, 30);
    EXPECT_TRUE(plain.opaqueArea.isEmpty());
    EXPECT_LE(plain.bytes(), 64u);
    // Antialiased edges are not one colour.
    EXPECT_FALSE(RasterCache::rasterize(identity, {0, 0, 40, 30}, [](cairo_t* cr) {
                     // The sides fall at 0.5 and 39.5, so the first and last columns are half
                     // covered and differ from the rest.
                     cairo_rectangle(cr, 0.5, 0, 39, 30);
                     cairo_fill(cr);
                 }).uniform);
}

TEST(RasterCacheTest, TheOpaqueAreaIsALargeBoxOfOpaquePixelsOnly) {
    const Matrix identity;
    // An opaque 60 x 40 rectangle with a line reaching out past its top left corner and a two-pixel hole.
    const auto raster = RasterCache::rasterize(identity, {-6, -6, 66, 46}, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 60, 40);
        cairo_rectangle(cr, 10, 10, 2, 2);
        // Both rectangles are in one path and run the same way round, so the default winding rule
        // would fill the small one instead of cutting it out.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
        cairo_move_to(cr, -5, -5);
        cairo_line_to(cr, 5, 5);
        cairo_stroke(cr);
    });
    // The opaque area counts from the raster's own corner, not from the content's zero point,
    // hence the 6 added to each side of the box below.
    EXPECT_EQ(raster.originX, -6);
    // Right of the hole: 48 x 40, more than the 60 x 28 below it.
    EXPECT_EQ(raster.opaqueArea, (PixelBox{12 + 6, 0 + 6, 60 + 6, 40 + 6}));
}

TEST(RasterCacheTest, TheNewestRasterOfAContentIsTheLastMadeWhateverWasUsedSince) {
    RasterCache cache(1u << 20);
    const Matrix small = Matrix::fromComponents(0.5, 0.5, 0, 0, 0);
    const Matrix large = Matrix::fromComponents(2, 2, 0, 0, 0);
    cache.obtain(RasterCache::keyFor(&owners[0], 1, small), small, {0, 0, 10, 10}, square());
    cache.obtain(RasterCache::keyFor(&owners[0], 1, large), large, {0, 0, 10, 10}, square());
    // This makes the small raster the last used, so a search going by use instead of by making
    // would return it.
    cache.find(RasterCache::keyFor(&owners[0], 1, small));
    Matrix made;
    ASSERT_NE(cache.findNewest(&owners[0], 1, 0, made), nullptr);
    // The matrix is filled in by findNewest; its scale of 2 tells that the large raster was the
    // one found.
    EXPECT_EQ(made.a, 2);
    EXPECT_EQ(cache.findNewest(&owners[1], 1, 0, made), nullptr);
}

}  // namespace
}  // namespace runtime
