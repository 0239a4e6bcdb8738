// Pictures of symbols: measured from the art's own geometry, drawn as librsvg draws the same file, and
// rasterised once per transform for every instance (art with off-screen layers once per scale, turned
// into place).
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
#include "runtime/display/BitmapData.h"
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


// Badge's art holds a mask, which librsvg draws wrongly or dies on under a turned or mirrored transform.
struct Turn {
    double scaleX;
    double scaleY;
    double rotation;
};

void place(DisplayObject& badge, const Turn& turn, double x, double y) {
    badge.setScaleX(turn.scaleX);
    badge.setScaleY(turn.scaleY);
    badge.setRotation(turn.rotation);
    badge.setX(x);
    badge.setY(y);
}

// librsvg's own drawing of the file at the turn's axis scales, turned into place by cairo, on white: the
// picture as it should look.
std::vector<std::uint32_t> uprightTurnedByCairo(const Turn& turn, const Matrix& world, int width, int height) {
    const double scaleX = std::abs(turn.scaleX), scaleY = std::abs(turn.scaleY);
    cairo_surface_t* upright = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::ceil(200 * scaleX)), int(std::ceil(140 * scaleY)));
    cairo_t* cr = cairo_create(upright);
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(fixtures::moviePath("Badge.svg").c_str(), &error);
    EXPECT_NE(handle, nullptr);
    // Scaled by cairo: librsvg keeps the file's aspect ratio in a viewport of another.
    cairo_scale(cr, scaleX, scaleY);
    const RsvgRectangle viewport{0, 0, 200, 140};
    EXPECT_TRUE(rsvg_handle_render_document(handle, cr, &viewport, &error));
    g_object_unref(handle);
    cairo_destroy(cr);

    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, world.a, world.b, world.c, world.d, world.tx, world.ty);
    cairo_set_matrix(cr, &matrix);
    cairo_scale(cr, 1 / scaleX, 1 / scaleY);
    cairo_set_source_surface(cr, upright, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(frame);
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(frame));
    const int stride = cairo_image_surface_get_stride(frame) / 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels[std::size_t(y) * width + x] = data[y * stride + x];
    }
    cairo_surface_destroy(frame);
    cairo_surface_destroy(upright);
    return pixels;
}

bool near(std::uint32_t got, std::uint32_t want, int tolerance) {
    for (int shift : {0, 8, 16, 24}) {
        if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > tolerance) return false;
    }
    return true;
}

constexpr std::uint32_t MASKED_GREEN = 0xFF3A7D44;

TEST(TurnedPictureTest, MaskedArtTurnedOrMirroredLooksAsItsUprightDrawingTurnedIntoPlace) {
    const std::vector<Turn> turns{{0.81, 0.81, 0},   {0.81, 0.81, -34}, {0.81, 0.81, 30},   {0.81, 0.81, 45},  {0.81, 0.81, 90},
                                  {0.81, 0.81, 180}, {-0.81, 0.81, 0},  {-0.81, 0.81, 45}, {0.81, -0.81, 135}, {1.6, 0.7, -60}};
    // Where each keeps the whole mask on the frame.
    Movie badges = fixtures::movie("Badge.svg");
    for (const Turn& turn : turns) {
        SCOPED_TRACE(::testing::Message() << "scale " << turn.scaleX << " x " << turn.scaleY << ", turned " << turn.rotation);
        HeadlessHost host(400, 300);
        auto badge = host.stage().addChild(badges.instantiate("Badge"));
        place(*badge, turn, turn.rotation < -45 ? 100 : 200, turn.rotation < -45 ? 270 : 150);
        host.advance(FRAME);
        const Matrix world = badge->transformMatrix();
        // The mask's window shows the green rectangle; the rest of the rectangle is masked away.
        const Point windowMiddle = world.transform(Point{150, 40});
        const Point maskedAway = world.transform(Point{114, 14});
        EXPECT_TRUE(near(host.pixel(int(windowMiddle.x), int(windowMiddle.y)), MASKED_GREEN, 8)) << std::hex << host.pixel(int(windowMiddle.x), int(windowMiddle.y));
        EXPECT_EQ(host.pixel(int(maskedAway.x), int(maskedAway.y)), 0xFFFFFFFFu);

        const std::vector<std::uint32_t> expected = uprightTurnedByCairo(turn, world, 400, 300);
        int different = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 400; ++x) different += near(host.pixel(x, y), expected[std::size_t(y) * 400 + x], 48) ? 0 : 1;
        }
        // Edges of the upright rasters fall on pixels a little apart; the drawing does not.
        EXPECT_LE(different, 100) << different << " pixels differ";
    }
}

TEST(TurnedPictureTest, TurnsOfMaskedArtShareOneUprightRasterWhilePlainArtKeepsOneSharpRasterPerTurn) {
    HeadlessHost host(600, 400);
    RasterCache& cache = host.renderer().rasterCache();
    Movie badges = fixtures::movie("Badge.svg");
    const std::vector<Turn> turns{{0.5, 0.5, 0}, {0.5, 0.5, 30}, {0.5, 0.5, 120}, {-0.5, 0.5, 200}};
    for (std::size_t at = 0; at < turns.size(); ++at) place(*host.stage().addChild(badges.instantiate("Badge")), turns[at], 80 + 140.0 * at, 100);
    host.advance(FRAME);
    EXPECT_EQ(cache.rasterizations(), 1u);
    EXPECT_EQ(cache.size(), 1u);

    Movie shapes = fixtures::movie("Shapes.svg");
    for (std::size_t at = 0; at < turns.size(); ++at) place(*host.stage().addChild(shapes.instantiate("Pair")), turns[at], 80 + 140.0 * at, 300);
    host.advance(FRAME);
    EXPECT_EQ(cache.rasterizations(), 1u + turns.size());
    // Settled, nothing is rasterised again.
    host.advance(FRAME);
    EXPECT_EQ(cache.rasterizations(), 1u + turns.size());
}

TEST(TurnedPictureTest, MaskedArtTurnedIntoABitmapOrPastAWholeRasterIsDrawnUprightToo) {
    Movie badges = fixtures::movie("Badge.svg");
    const Turn turn{0.81, 0.81, -34};
    {
        // No raster cache draws into a bitmap.
        auto badge = badges.instantiate("Badge");
        place(*badge, turn, 0, 0);
        BitmapData bitmap(300, 300, false);
        const Matrix world = badge->transformMatrix().concat(Matrix::translation(100, 100));
        bitmap.draw(*badge, world);
        const Point windowMiddle = world.transform(Point{150, 40});
        EXPECT_TRUE(near(bitmap.getPixel32(int(windowMiddle.x), int(windowMiddle.y)), MASKED_GREEN, 8));
    }
    // Forty times as large, its raster would be far past a quarter of the cache: made for the frame's part only.
    HeadlessHost host(100, 100);
    auto badge = host.stage().addChild(badges.instantiate("Badge"));
    place(*badge, {40, 40, 45}, 0, 0);
    const Point edge = badge->transformMatrix().transform(Point{120, 40});
    badge->setX(50 - edge.x);
    badge->setY(50 - edge.y);
    host.advance(FRAME);
    const Matrix world = badge->transformMatrix();
    const Point inside = world.transform(Point{120.5, 40}), outside = world.transform(Point{119.5, 40});
    EXPECT_TRUE(near(host.pixel(int(inside.x), int(inside.y)), MASKED_GREEN, 8));
    EXPECT_EQ(host.pixel(int(outside.x), int(outside.y)), 0xFFFFFFFFu);
    EXPECT_LT(host.renderer().rasterCache().bytesUsed(), 100u * 100u * 4u * 4u);
}

TEST(TurnedPictureTest, OnlyArtDrawnThroughOffScreenLayersIsRasterisedUpright) {
    struct Case {
        std::string drawing;
        bool upright;
    };
    const std::vector<Case> cases{
        {"<rect width=\"10\" height=\"10\" mask=\"url(#window)\"/>", true},
        {"<rect width=\"10\" height=\"10\" filter=\"url(#soft)\"/>", true},
        {"<g opacity=\"0.5\"><rect width=\"10\" height=\"10\"/></g>", true},
        {"<rect width=\"10\" height=\"10\" style=\"fill:#f00; opacity : 50%\"/>", true},
        {"<rect width=\"10\" height=\"10\" style=\"mix-blend-mode:multiply\"/>", true},
        {"<g style=\"isolation:isolate\"><rect width=\"10\" height=\"10\"/></g>", true},
        // Shared drawing with a mask, placed by <use>.
        {"<use href=\"#masked\"/>", true},
        {"<rect width=\"10\" height=\"10\" opacity=\"1\" mask=\"none\" filter=\"none\" style=\"mix-blend-mode:normal\"/>", false},
        {"<rect width=\"10\" height=\"10\" fill-opacity=\"0.5\" stroke-opacity=\"0.5\" clip-path=\"url(#corner)\"/>", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.drawing);
        const std::string text =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><defs>"
            "<mask id=\"window\"><rect width=\"5\" height=\"5\" fill=\"#fff\"/></mask>"
            "<filter id=\"soft\"><feGaussianBlur stdDeviation=\"1\"/></filter>"
            "<clipPath id=\"corner\"><rect width=\"5\" height=\"5\"/></clipPath>"
            "<g id=\"masked\"><rect width=\"10\" height=\"10\" mask=\"url(#window)\"/></g>"
            "<symbol id=\"Art\">" + each.drawing + "</symbol></defs><use href=\"#Art\"/></svg>";
        Movie movie = Movie::read("Art.svg", *ByteArray::fromText(text));
        EXPECT_EQ(pictureOf(movie.instantiate("Art"))->contentRasterizedUpright(), each.upright);
    }
}

}  // namespace
}  // namespace runtime
