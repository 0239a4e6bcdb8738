/*
 * Draws a bitmap at the canvas origin through a temporary cairo surface laid over its pixels,
 * without copying them.
 */
#include "runtime/render/BitmapPainter.h"

#include <cairo.h>

#include "runtime/render/Canvas.h"

namespace runtime {

// The surface borrows the pixels and frees only itself, so it must not outlive the bitmap.
std::shared_ptr<cairo_surface_t> BitmapPainter::surfaceOf(const BitmapData& bitmap) {
    // cairo only reads the pixels of a source surface.
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels()));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, bitmap.width(),
                                                                   bitmap.height(), bitmap.width() * 4);
    return {surface, cairo_surface_destroy};
}

void BitmapPainter::paint(Canvas& canvas, const BitmapData& bitmap, bool smoothing) {
    cairo_t* cr = canvas.context();
    auto surface = surfaceOf(bitmap);
    // The restore at the end undoes the source and the clip, which would otherwise affect later
    // drawing.
    cairo_save(cr);
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    // Either the caller or the canvas can ask for smoothing; nearest is used only when neither
    // does.
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing || canvas.smoothing() ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, bitmap.width(), bitmap.height());
    // cairo_paint fills the whole clip, so this confines it to the bitmap's rectangle.
    cairo_clip(cr);
    if (canvas.alpha() >= 1) {
        cairo_paint(cr);
    } else {
        cairo_paint_with_alpha(cr, canvas.alpha());
    }
    cairo_restore(cr);
}

}  // namespace runtime
