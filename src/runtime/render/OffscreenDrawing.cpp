/*
 * Paints a display object tree straight into a bitmap's own pixel memory, wrapped as a cairo
 * surface, over whatever the bitmap already holds.
 */
#include "runtime/render/OffscreenDrawing.h"

#include <cairo.h>

#include "runtime/display/BitmapData.h"
#include "runtime/render/TreePainter.h"

namespace runtime {

void OffscreenDrawing::draw(BitmapData& target, const DisplayObject& source, const Matrix& matrix, bool smoothing) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.pixels()),
                                                                   CAIRO_FORMAT_ARGB32, target.width(), target.height(),
                                                                   target.width() * 4);
    cairo_t* cr = cairo_create(surface);
    TreePainter::Setup setup;
    setup.width = target.width();
    setup.height = target.height();
    setup.smoothing = smoothing;
    TreePainter(cr, setup).paint(source, matrix);
    cairo_destroy(cr);
    // Pending drawing must reach the pixels before the loop below accesses them without cairo.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (!target.transparent()) {
        std::uint32_t* pixels = target.pixels();
        // An opaque bitmap keeps full alpha in every pixel, whatever was blended in: 0x80402010
        // becomes 0xFF402010.
        for (int i = 0, count = target.width() * target.height(); i < count; ++i) pixels[i] |= 0xFF000000;
    }
}

}  // namespace runtime
