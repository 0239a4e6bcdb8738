/*
 * Draws small display trees into a 200 by 150 frame and checks the result by single pixels, by
 * comparison with plain cairo and pango calls, and by counts of frames and rasters. A change to an
 * object marks the stage above it; render then draws and returns true, or returns false when
 * nothing is marked, while redraw draws regardless. The order of renders matters in the raster
 * tests, since content whose transform differs from frame to frame is painted directly and settled
 * content comes from the cache.
 */
#include "runtime/render/Renderer.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <numbers>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/RasterCache.h"

namespace runtime {
namespace {

SpritePtr rectangle(std::uint32_t color, double width, double height, double fillAlpha = 1) {
    auto sprite = std::make_shared<Sprite>();
    sprite->graphics().beginFill(color, fillAlpha);
    sprite->graphics().drawRect(0, 0, width, height);
    sprite->graphics().endFill();
    return sprite;
}

// Pixels are 32-bit words with alpha at shift 24, red at 16, green at 8 and blue at 0.
std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// Every channel of every pixel within tolerance; reports the first pixel that is not.
::testing::AssertionResult surfacesMatch(cairo_surface_t* actual, cairo_surface_t* reference, int tolerance) {
    const int width = cairo_image_surface_get_width(reference);
    const int height = cairo_image_surface_get_height(reference);
    // The loops run over the reference's size and index both surfaces, so a smaller actual surface
    // would be read past its end.
    if (cairo_image_surface_get_width(actual) != width || cairo_image_surface_get_height(actual) != height) {
        return ::testing::AssertionFailure() << "the sizes differ";
    }
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by each surface's own stride, in bytes, because cairo may pad them and
        // the two need not agree.
        const auto* got = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(actual) + y * cairo_image_surface_get_stride(actual));
        const auto* want = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(reference) + y * cairo_image_surface_get_stride(reference));
        for (int x = 0; x < width; ++x) {
            for (int shift : {0, 8, 16, 24}) {
                // The channels are unsigned, so they become int before the subtraction; 3 - 5
                // would otherwise wrap to a huge number instead of giving a distance of 2.
                if (std::abs(int(channel(got[x], shift)) - int(channel(want[x], shift))) > tolerance) {
                    return ::testing::AssertionFailure() << "pixel " << x << ", " << y << ": " << std::hex << got[x] << " instead of "
                                                         << want[x];
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class RendererTest : public ::testing::Test {
protected:
    StagePtr stage = std::make_shared<Stage>(200, 150);
    Renderer renderer;
};

TEST_F(RendererTest, ATreeDrawsAsTheSameCairoOperationsWouldDrawIt) {
    // A faded container scaled by 2 holding a red rectangle.
    auto faded = stage->addChild(std::make_shared<Sprite>());
    faded->setX(20);
    faded->setY(10);
    faded->setScaleX(2);
    faded->setScaleY(2);
    faded->setAlpha(0.5);
    faded->addChild(rectangle(0xFF0000, 30, 20));
    // A turned blue rectangle.
    auto turned = stage->addChild(rectangle(0x0000FF, 40, 20));
    turned->setX(120);
    turned->setY(40);
    turned->setRotation(30);
    // Scales nested in scales: a green circle.
    auto outer = stage->addChild(std::make_shared<Sprite>());
    outer->setX(10);
    outer->setY(80);
    outer->setScaleX(1.5);
    outer->setScaleY(1.5);
    auto inner = outer->addChild(std::make_shared<Shape>());
    inner->setScaleX(2);
    inner->setScaleY(2);
    inner->graphics().beginFill(0x00FF00);
    inner->graphics().drawCircle(10, 10, 8);
    // A text field.
    auto label = stage->addChild(std::make_shared<TextField>());
    label->setX(100);
    label->setY(100);
    label->setDefaultTextFormat({.size = 20, .color = 0x202020u});
    label->setText("Tarn");
    renderer.render(*stage);

    cairo_surface_t* reference = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 150);
    cairo_t* cr = cairo_create(reference);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    cairo_save(cr);
    cairo_translate(cr, 20, 10);
    cairo_scale(cr, 2, 2);
    cairo_rectangle(cr, 0, 0, 30, 20);
    // The container holds a single child, so fading the container by 0.5 equals filling with
    // half-transparent red. With overlapping children the two could differ.
    cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
    cairo_fill(cr);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_translate(cr, 120, 40);
    cairo_rotate(cr, 30 * std::numbers::pi / 180);
    cairo_rectangle(cr, 0, 0, 40, 20);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_fill(cr);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_translate(cr, 10, 80);
    // The nested scales multiply: 1.5 * 2 = 3. The inner shape has no offset of its own, so the
    // outer position is the only translation.
    cairo_scale(cr, 3, 3);
    cairo_arc(cr, 10, 10, 8, 0, 2 * std::numbers::pi);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_fill(cr);
    cairo_restore(cr);

    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinting of outlines and metrics is off and antialiasing is gray, so that glyph shapes and
    // advances are not snapped to the pixel grid. The field's text has to be set the same way to
    // match within the tolerance.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans");
    // An absolute size is in device units, not points, and pango counts in 1/1024 of them: 20 *
    // 1024 = 20480.
    pango_font_description_set_absolute_size(font, 20 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "Tarn", -1);
    // The field stands at 100, 100 and its text begins 2 pixels inside the box on both axes.
    cairo_move_to(cr, 102, 102);
    cairo_set_source_rgb(cr, 0x20 / 255.0, 0x20 / 255.0, 0x20 / 255.0);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    pango_font_description_free(font);
    cairo_font_options_destroy(options);
    g_object_unref(context);
    cairo_destroy(cr);
    // Pixels are read straight from the surface's memory later, which cairo requires to be
    // preceded by a flush.
    cairo_surface_flush(reference);

    // The frame as the PNG file holds it.
    const char* keep = std::getenv("ZV_KEEP_RENDERS");
    // With the variable set, the frame and the reference both stay in that folder for comparison
    // by eye. Otherwise the frame goes to the temporary folder and is deleted once it has been
    // loaded.
    const std::string folder = keep != nullptr ? keep : std::filesystem::temp_directory_path().string();
    const std::string path = folder + "/renderer-tree.png";
    renderer.writePng(path);
    cairo_surface_t* written = cairo_image_surface_create_from_png(path.c_str());
    if (keep != nullptr) {
        cairo_surface_write_to_png(reference, (folder + "/renderer-tree-reference.png").c_str());
    } else {
        std::filesystem::remove(path);
    }
    // cairo reports a missing or broken PNG through the surface's status and not by a null
    // pointer, so the status is checked before any pixel is read.
    ASSERT_EQ(cairo_surface_status(written), CAIRO_STATUS_SUCCESS);
    // cairo flattens arcs and curves to within a tenth of a pixel: edges may differ by a few levels.
    EXPECT_TRUE(surfacesMatch(written, reference, 10));
    cairo_surface_destroy(written);
    cairo_surface_destroy(reference);
}

TEST_F(RendererTest, NothingIsDrawnForAFrameInWhichNothingChanged) {
    auto branch = stage->addChild(std::make_shared<Sprite>());
    auto twig = branch->addChild(std::make_shared<Sprite>());
    auto leaf = twig->addChild(rectangle(0xFF0000, 10, 10));
    auto offStage = rectangle(0x00FF00, 10, 10);
    EXPECT_TRUE(renderer.render(*stage));
    std::uint64_t frames = renderer.frameCount();
    EXPECT_FALSE(renderer.render(*stage));
    // This rectangle was never added to the stage, so its change has no way up to it and must not
    // cause a frame.
    offStage->setX(5);
    EXPECT_FALSE(renderer.render(*stage));
    EXPECT_EQ(renderer.frameCount(), frames);

    // A change deep in the tree marks the way up to the stage.
    leaf->setAlpha(0.5);
    EXPECT_TRUE(stage->needsRedraw());
    EXPECT_TRUE(renderer.render(*stage));
    // Half-transparent red over white leaves green at 255 * 0.5, about 0x80; fully opaque red
    // would leave 0.
    EXPECT_NEAR(double(channel(renderer.pixel(5, 5), 8)), 0x80, 1);
    EXPECT_FALSE(renderer.render(*stage));
    // So does a change of drawing, of a bitmap's pixels, and of the child list.
    leaf->graphics().drawRect(20, 0, 5, 5);
    EXPECT_TRUE(renderer.render(*stage));
    auto pixels = std::make_shared<BitmapData>(4, 4);
    auto picture = twig->addChild(std::make_shared<Bitmap>(pixels));
    EXPECT_TRUE(renderer.render(*stage));
    // The write goes to the pixel data and not to the Bitmap showing it, so the news has to travel
    // from the data to the display object and on to the stage.
    pixels->setPixel32(0, 0, 0xFF000000);
    EXPECT_TRUE(renderer.render(*stage));
    EXPECT_EQ(renderer.pixel(0, 0), 0xFF000000u);
    branch->removeChild(twig);
    EXPECT_TRUE(renderer.render(*stage));
    // The twig took both the red leaf and the bitmap with it, so the white background is back.
    EXPECT_EQ(renderer.pixel(5, 5), 0xFFFFFFFFu);
}

TEST_F(RendererTest, ContentIsRasterisedOncePerTransformAndTurningContentIsPaintedDirectly) {
    auto turned = stage->addChild(rectangle(0x0000FF, 40, 20));
    turned->setRotation(15);
    RasterCache& cache = renderer.rasterCache();
    for (int frame = 0; frame < 3; ++frame) {
        turned->setX(10 + frame);  // moving only: the same raster, another place
        renderer.render(*stage);
    }
    EXPECT_EQ(cache.rasterizations(), 1u);
    for (int frame = 0; frame < 5; ++frame) {
        // Each frame brings an angle not seen before. A raster for each would be used once and
        // thrown away, so the count stays at 1.
        turned->setRotation(20 + frame);
        renderer.render(*stage);
    }
    EXPECT_EQ(cache.rasterizations(), 1u);
    // Settled again: one more raster, then none.
    renderer.redraw(*stage);
    // Nothing has changed since the last frame, so render would return without drawing; redraw
    // repeats the frame at the same 24 degrees, which lets the content count as settled.
    renderer.redraw(*stage);
    EXPECT_EQ(cache.rasterizations(), 2u);
}

// A leaf drawn by code, as pictures of movies are: instances of one drawing share its rasters.
class SharedPicture : public DisplayObject {
public:
    // Its address is the owner in the content key. Being static, it is the same for every
    // instance, whereas a key made from the object itself would give each its own raster.
    static inline int drawing = 0;
    Rectangle contentBounds() const override { return {0, 0, 30, 30}; }
    void paintContent(Canvas& canvas) const override {
        cairo_rectangle(canvas.context(), 0, 0, 30, 30);
        // The painter puts the canvas's alpha into its colour itself.
        cairo_set_source_rgba(canvas.context(), 0, 0, 0, canvas.alpha());
        cairo_fill(canvas.context());
    }
    ContentKey contentKey() const override { return {&drawing, 1, 0}; }
};

TEST_F(RendererTest, InstancesOfOneDrawingShareItsRasters) {
    for (int i = 0; i < 3; ++i) {
        auto instance = stage->addChild(std::make_shared<SharedPicture>());
        instance->setX(40 * i);
        instance->setScaleX(1.5);
    }
    renderer.render(*stage);
    EXPECT_EQ(renderer.rasterCache().rasterizations(), 1u);
    // Each instance is 30 * 1.5 = 45 wide, and they start at 0, 40 and 80. Column 90 is past the
    // second one's end at 85, so this pixel proves that the third was painted from the shared
    // raster.
    EXPECT_EQ(renderer.pixel(90, 10), 0xFF000000u);
}

TEST_F(RendererTest, BlendModesAndHiddenObjects) {
    stage->addChild(rectangle(0x008000, 200, 150));
    auto added = stage->addChild(rectangle(0x800000, 10, 10));
    added->setBlendMode(BlendMode::Add);

    // The same overlapping pair, once as a plain faded container and once as an isolated layer.
    auto makePair = [&](double x, BlendMode mode) {
        auto pair = stage->addChild(std::make_shared<Sprite>());
        pair->setX(x);
        pair->setAlpha(0.5);
        pair->setBlendMode(mode);
        pair->addChild(rectangle(0xFF0000, 20, 20));
        pair->addChild(rectangle(0x0000FF, 20, 20));
        return pair;
    };
    // In the plain pair each child is faded by itself: red gets 255 * 0.5, then the blue above
    // halves it again to about 0x40, over the 0x30 asked for. In the layer the blue first hides
    // the red completely and the result is faded once, so red is about 0 and blue about 0x80.
    makePair(50, BlendMode::Normal);
    makePair(100, BlendMode::Layer);
    auto hidden = stage->addChild(rectangle(0xFFFFFF, 10, 10));
    hidden->setY(100);
    hidden->setVisible(false);
    auto clear = stage->addChild(rectangle(0xFFFFFF, 10, 10));
    clear->setY(120);
    clear->setAlpha(0);
    renderer.render(*stage);

    // Adding works channel by channel: 0x800000 on 0x008000 gives 0x808000.
    EXPECT_EQ(renderer.pixel(5, 5), 0xFF808000u);
    // Plain: the red shows through the faded blue. Layer: only the blue, faded as one.
    EXPECT_GT(channel(renderer.pixel(55, 5), 16), 0x30u);
    EXPECT_LE(channel(renderer.pixel(105, 5), 16), 1u);
    EXPECT_NEAR(double(channel(renderer.pixel(105, 5), 0)), 0x80, 1);
    EXPECT_EQ(renderer.pixel(5, 105), 0xFF008000u);
    EXPECT_EQ(renderer.pixel(5, 125), 0xFF008000u);
}

TEST_F(RendererTest, AnOpaqueFullFrameBitmapReplacesTheBackground) {
    // A colour found nowhere else in the picture, so that any part of the background left showing
    // would stand out.
    renderer.setBackgroundColor(0xFF00FF);
    auto backdrop = std::make_shared<BitmapData>(200, 150, false, 0xFF336699);
    stage->addChild(std::make_shared<Bitmap>(backdrop));
    auto small = stage->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(10, 10, false, 0xFF000000)));
    small->setX(50.4);  // painted at a whole pixel
    renderer.render(*stage);
    EXPECT_EQ(renderer.pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(renderer.pixel(199, 149), 0xFF336699u);
    // Position 50.4 becomes 50, so the ten columns 50 to 59 are pure black and column 60 is pure
    // backdrop. Painted at the fraction, both edge columns would be mixtures.
    EXPECT_EQ(renderer.pixel(50, 0), 0xFF000000u);
    EXPECT_EQ(renderer.pixel(60, 0), 0xFF336699u);
    // Without it the background colour shows.
    stage->removeChildAt(0);
    renderer.render(*stage);
    EXPECT_EQ(renderer.pixel(0, 0), 0xFFFF00FFu);
}

TEST_F(RendererTest, TextIsCutOffAtItsBox) {
    auto field = stage->addChild(std::make_shared<TextField>());
    field->setDefaultTextFormat({.size = 30});
    field->setWidth(40);
    field->setText("WWWWWWWW");
    renderer.render(*stage);
    // Counts pixels in the top 40 rows between two columns whose blue channel is below half, which
    // tells dark text from the white background.
    auto darkIn = [&](int fromX, int toX) {
        int dark = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = fromX; x < toX; ++x) dark += channel(renderer.pixel(x, y), 0) < 128;
        }
        return dark;
    };
    EXPECT_GT(darkIn(0, 40), 50);
    // Eight wide letters at size 30 need far more than 40 pixels, so without clipping some would
    // be dark here.
    EXPECT_EQ(darkIn(40, 200), 0);
}

TEST_F(RendererTest, TheFrameFollowsTheStageSize) {
    renderer.render(*stage);
    stage->setStageSize(64, 32);
    // The stage has no children: the new size alone must count as a change, and the frame is
    // resized as part of drawing.
    EXPECT_TRUE(renderer.render(*stage));
    EXPECT_EQ(renderer.width(), 64);
    EXPECT_EQ(renderer.height(), 32);
}

}  // namespace
}  // namespace runtime
