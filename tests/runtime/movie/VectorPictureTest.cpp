// Pictures of symbols: measured from the art's own geometry, drawn as librsvg draws the same file, and
// rasterised once per transform for every instance.
#include "runtime/movie/VectorPicture.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/host/HeadlessHost.h"
#include "runtime/movie/MovieFixtures.h"
#include "runtime/render/RasterCache.h"

namespace runtime {
namespace {

constexpr double FRAME = 1000.0 / 30;

// The one picture that a symbol of one frame and no instances shows.
std::shared_ptr<DisplayObject> pictureOf(const SymbolClipPtr& clip) {
    EXPECT_EQ(clip->numChildren(), 1);
    return clip->getChildAt(0);
}

TEST(VectorPictureTest, BoundsComeFromTheDrawnGeometry) {
    struct Case {
        std::string symbol;
        Rectangle bounds;
        double tolerance;
    };
    const std::vector<Case> cases{
        {"Stroked", {-5, -5, 110, 60}, 1e-9},
        // A turned circle measures as the circle, not as the box of its turned box.
        {"TurnedCircle", {-10, -10, 20, 20}, 0.01},
        {"TurnedSquare", {-std::sqrt(50.0), 0, 2 * std::sqrt(50.0), 2 * std::sqrt(50.0)}, 1e-9},
        {"Arc", {-1, -11, 22, 12}, 1e-6},
        {"Curve", {0, -15, 80, 30}, 1e-6},
        {"Clipped", {10, 10, 20, 20}, 1e-9},
        {"Masked", {40, 5, 30, 10}, 1e-9},
        // Unpainted and hidden drawing adds nothing; a fill of alpha 0 still counts, as it takes the pointer.
        {"Quiet", {-20, 0, 10, 10}, 1e-9},
        {"Shared", {5, 0, 45, 20}, 1e-9},
    };
    Movie shapes = fixtures::movie("Shapes.svg");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.symbol);
        const Rectangle bounds = pictureOf(shapes.instantiate(each.symbol))->contentBounds();
        EXPECT_NEAR(bounds.x, each.bounds.x, each.tolerance);
        EXPECT_NEAR(bounds.y, each.bounds.y, each.tolerance);
        EXPECT_NEAR(bounds.width, each.bounds.width, each.tolerance);
        EXPECT_NEAR(bounds.height, each.bounds.height, each.tolerance);
    }
}

TEST(VectorPictureTest, TextIsMeasuredAroundItsAnchor) {
    const Rectangle bounds = pictureOf(fixtures::movie("Shapes.svg").instantiate("Label"))->contentBounds();
    EXPECT_NEAR(bounds.x + bounds.width / 2, 0, 1);
    EXPECT_GT(bounds.width, 50);
    EXPECT_LT(bounds.width, 90);
    // Capitals stand on the baseline.
    EXPECT_NEAR(bounds.bottom(), 0, 0.5);
    EXPECT_NEAR(bounds.y, -14.6, 1.5);
}

TEST(VectorPictureTest, APointHitsOnlyWhereAnElementIsDrawn) {
    auto pair = fixtures::movie("Shapes.svg").instantiate("Pair");
    EXPECT_DOUBLE_EQ(pair->width(), 100);
    const DisplayObject& picture = *pictureOf(pair);
    EXPECT_TRUE(picture.contentContains({5, 5}));
    EXPECT_TRUE(picture.contentContains({95, 5}));
    EXPECT_FALSE(picture.contentContains({50, 5}));
    EXPECT_FALSE(picture.contentContains({5, 12}));
}

// The frame, unpremultiplied, next to librsvg's own drawing of the fixture on white at the same scale.
class LibrsvgComparison : public ::testing::TestWithParam<double> {};

TEST_P(LibrsvgComparison, ASymbolLooksAsLibrsvgDrawsTheFile) {
    const double scale = GetParam();
    const int width = static_cast<int>(200 * scale), height = static_cast<int>(140 * scale);
    HeadlessHost host(width, height);
    auto badge = host.stage().addChild(fixtures::movie("Badge.svg").instantiate("Badge"));
    badge->setScaleX(scale);
    badge->setScaleY(scale);

    cairo_surface_t* reference = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(reference);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(fixtures::moviePath("Badge.svg").c_str(), &error);
    ASSERT_NE(handle, nullptr);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    ASSERT_TRUE(rsvg_handle_render_document(handle, cr, &viewport, &error));
    g_object_unref(handle);
    cairo_destroy(cr);
    cairo_surface_flush(reference);

    const auto* expected = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(reference));
    const int stride = cairo_image_surface_get_stride(reference) / 4;
    int different = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t want = expected[y * stride + x], got = host.pixel(x, y);
            for (int shift : {0, 8, 16}) {
                if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 12) {
                    ++different;
                    break;
                }
            }
        }
    }
    cairo_surface_destroy(reference);
    // Edges may round differently; the drawing does not.
    EXPECT_LE(different, width * height / 10000) << different << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P(AtTwoScales, LibrsvgComparison, ::testing::Values(1.0, 2.5));

class PictureRasterTest : public ::testing::Test {
protected:
    HeadlessHost host{400, 300};
    Movie badges = fixtures::movie("Badge.svg");
    RasterCache& cache = host.renderer().rasterCache();
};

TEST_F(PictureRasterTest, InstancesAtOneScaleShareOneRasterAndAnotherScaleMakesAnother) {
    auto first = host.stage().addChild(badges.instantiate("Badge"));
    auto second = host.stage().addChild(badges.instantiate("Badge"));
    second->setX(200);
    host.advance(FRAME);
    EXPECT_EQ(cache.rasterizations(), 1u);
    second->setScaleX(2);
    second->setScaleY(2);
    host.advance(FRAME);
    // The scaled one stood in for one frame with the raster it had; settled, it is rasterised at its scale.
    host.advance(FRAME);
    EXPECT_EQ(cache.rasterizations(), 2u);
    first->setX(3);
    host.advance(FRAME);
    EXPECT_EQ(cache.rasterizations(), 2u);
}

TEST_F(PictureRasterTest, APictureBeingScaledShowsItsLastRasterTransformedUntilItSettles) {
    auto badge = host.stage().addChild(badges.instantiate("Badge"));
    host.advance(FRAME);
    ASSERT_EQ(cache.rasterizations(), 1u);
    for (double scale : {1.1, 1.2, 1.3, 1.4}) {
        badge->setScaleX(scale);
        badge->setScaleY(scale);
        host.advance(FRAME);
    }
    EXPECT_EQ(cache.rasterizations(), 1u);
    // The circle's outline, scaled, lies where the scaled drawing puts it.
    EXPECT_NE(host.pixel(int(60 * 1.4), int(16 * 1.4 + 1)), 0xFFFFFFFFu);
    host.advance(FRAME);
    EXPECT_EQ(cache.rasterizations(), 2u);
}

TEST_F(PictureRasterTest, AGrowingPictureGetsANewRasterOnceItsLastWouldBeBlownUpTooFar) {
    auto badge = host.stage().addChild(badges.instantiate("Badge"));
    std::vector<std::uint64_t> rasterizations;
    // A growth of a quarter shows the raster before, enlarged; a doubling makes a new one.
    for (double scale : {0.2, 0.25, 0.4, 0.45, 1.0}) {
        badge->setScaleX(scale);
        badge->setScaleY(scale);
        host.advance(FRAME);
        rasterizations.push_back(cache.rasterizations());
    }
    EXPECT_EQ(rasterizations, (std::vector<std::uint64_t>{1, 1, 2, 2, 3}));
}

}  // namespace
}  // namespace runtime
