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

#include "runtime/core/ByteArray.h"
#include "runtime/core/Trace.h"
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

// A red square, then a picture with one blue square of its own, then a green square: the middle one placed
// by transform.
Movie threePictures(const std::string& middle, const std::string& transform) {
    const std::string text =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><defs>"
        "<symbol id=\"Red\"><rect width=\"20\" height=\"20\" fill=\"#f00\"/></symbol>"
        "<symbol id=\"Middle\">" + middle + "</symbol>"
        "<symbol id=\"Green\"><rect width=\"20\" height=\"20\" fill=\"#0f0\"/></symbol></defs>"
        "<use href=\"#Red\"/><use href=\"#Middle\" transform=\"" + transform + "\"/><use href=\"#Green\" x=\"60\"/></svg>";
    return Movie::read("Three.svg", *ByteArray::fromText(text));
}

TEST(PictureFaultTest, APictureThatCannotBeDrawnIsLeftOutAloneAndTracedOnce) {
    // Grown two thousandfold, the group's own layer is larger than librsvg can make ("InvalidSize").
    Movie movie = threePictures("<g opacity=\"0.5\"><rect width=\"20\" height=\"20\" fill=\"#00f\"/></g>", "translate(30 30) scale(2000)");
    Trace::Capture trace;
    HeadlessHost host(100, 100);
    auto root = host.stage().addChild(movie.createRoot());
    host.advance(FRAME);
    root->getChildAt(0)->setX(1);
    host.advance(FRAME);
    EXPECT_EQ(host.pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(host.pixel(70, 10), 0xFF00FF00u);
    EXPECT_EQ(host.pixel(50, 50), 0xFFFFFFFFu);
    const std::string fault = "Three.svg: symbol \"Middle\": a picture could not be drawn and is left out (rendering error: InvalidSize)";
    EXPECT_EQ(trace.lines(), std::vector<std::string>{fault});
}

TEST(PictureFaultTest, APictureTooLargeForARasterOfItsOwnIsDrawnWhereTheFrameShowsIt) {
    // 40 000 pixels a side: past what cairo makes, and far past the raster budget.
    Movie movie = threePictures("<rect width=\"20\" height=\"20\" fill=\"#00f\"/>", "translate(30 30) scale(2000)");
    HeadlessHost host(100, 100);
    host.stage().addChild(movie.createRoot());
    host.advance(FRAME);
    EXPECT_EQ(host.pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(host.pixel(20, 20), 0xFFFFFFFFu);
    EXPECT_EQ(host.pixel(50, 50), 0xFF0000FFu);
    EXPECT_EQ(host.pixel(99, 99), 0xFF0000FFu);
    // Drawn above the large one.
    EXPECT_EQ(host.pixel(70, 10), 0xFF00FF00u);
    EXPECT_LT(host.renderer().rasterCache().bytesUsed(), 100u * 100u * 4u * 4u);
}

}  // namespace
}  // namespace runtime
