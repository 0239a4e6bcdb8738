/*
 * Keeps one cairo image surface together with the DisplayList it shows, and brings both up to date
 * from the stage. Each draw plans a new list, compares it with the shown one to find the changed
 * region, and paints only there unless the change is large or a whole repaint is asked for. The
 * surface and the shown list have to change together, as the next comparison takes the list for
 * what the pixels hold.
 */
#include "runtime/render/Renderer.h"

#include <cairo.h>

#include "runtime/core/Errors.h"
#include "runtime/display/Stage.h"
#include "runtime/render/RasterCache.h"
#include "runtime/render/TreePainter.h"

namespace runtime {

namespace {

// A change larger than this share of the frame is painted whole: clipping would save little.
constexpr long long WHOLE_REPAINT_SHARE = 2;

}  // namespace

struct Renderer::Frame {
    cairo_surface_t* surface = nullptr;
    int width = 0;
    int height = 0;
    // What the frame shows.
    DisplayList shown;

    ~Frame() {
        if (surface != nullptr) cairo_surface_destroy(surface);
    }
    // A new surface starts out transparent, so it needs a whole repaint; render() compares the
    // sizes beforehand and asks for one. At least 1 x 1 pixel is created, while width and height
    // keep the stage's own numbers.
    void resize(int newWidth, int newHeight) {
        if (surface != nullptr && newWidth == width && newHeight == height) return;
        if (surface != nullptr) cairo_surface_destroy(surface);
        width = newWidth;
        height = newHeight;
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
    }
};

Renderer::Renderer(std::size_t rasterBudget)
    : frame_(std::make_unique<Frame>()), cache_(std::make_unique<RasterCache>(rasterBudget)) {}

Renderer::~Renderer() = default;

bool Renderer::render(Stage& stage) {
    bool resized = frame_->surface == nullptr || frame_->width != stage.stageWidth() || frame_->height != stage.stageHeight();
    // Slow content that showed a raster of another transform is drawn sharp once it has settled.
    if (!resized && !stage.needsRedraw() && !frame_->shown.hasStandIns()) return false;
    return draw(stage, resized);
}

void Renderer::redraw(Stage& stage) { draw(stage, true); }

bool Renderer::draw(Stage& stage, bool whole) {
    frame_->resize(stage.stageWidth(), stage.stageHeight());
    TreePainter::Setup setup;
    setup.width = frame_->width;
    setup.height = frame_->height;
    setup.background = backgroundColor_;
    setup.clearMarks = true;
    setup.cache = cache_.get();
    // Points into the kept frame, so shown is replaced only at the end of draw(), after planning,
    // comparing and painting.
    setup.previous = &frame_->shown;
    cairo_t* cr = cairo_create(frame_->surface);
    TreePainter painter(cr, setup);
    DisplayList list = painter.plan(stage, Matrix{});
    const PixelBox frame{0, 0, frame_->width, frame_->height};
    Region changed = whole ? Region(frame) : list.changesSince(frame_->shown);
    // On a frame of 1280 x 800, which is 1024000 pixels, a change of more than 512000 repaints
    // everything. Overlapping boxes count twice, so this can come a little early.
    if (changed.area() * WHOLE_REPAINT_SHARE > frame.area()) changed = Region(frame);
    // Nothing shows otherwise: the frame, and what it is compared with next, stay as they are.
    if (!whole && changed.isEmpty()) {
        cairo_destroy(cr);
        return false;
    }
    const bool everywhere = changed.boxes().size() == 1 && changed.boxes()[0].contains(frame);
    painter.paint(list, everywhere ? nullptr : &changed);
    cairo_destroy(cr);
    // cairo asks for a flush before the surface's memory is read directly, as pixels() does.
    cairo_surface_flush(frame_->surface);
    // Moved only now, because the painter was given a pointer to changed.
    lastChange_ = std::move(changed);
    ++frameCount_;
    list.releaseRasters();
    frame_->shown = std::move(list);
    return true;
}

const std::uint32_t* Renderer::pixels() const {
    if (frame_->surface == nullptr) return nullptr;
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(frame_->surface));
}

int Renderer::width() const { return frame_->width; }

int Renderer::height() const { return frame_->height; }

std::uint32_t Renderer::pixel(int x, int y) const {
    if (frame_->surface == nullptr || x < 0 || y < 0 || x >= frame_->width || y >= frame_->height) return 0;
    std::uint32_t value = pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame_->width) + static_cast<std::size_t>(x)];
    std::uint32_t alpha = value >> 24;
    if (alpha == 0) return 0;
    // Divides the alpha back out, rounding to nearest: alpha 128 with a stored 64 gives (64 * 255
    // + 64) / 128 = 128. The return on alpha 0 above keeps this from dividing by zero.
    auto channel = [&](int shift) { return ((((value >> shift) & 0xFF) * 255 + alpha / 2) / alpha) << shift; };
    return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

void Renderer::writePng(const std::string& path) const {
    if (frame_->surface == nullptr || cairo_surface_write_to_png(frame_->surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw Error("Unable to write the frame to " + path + ".");
    }
}

}  // namespace runtime
