// Paints BitmapData pixels through cairo, without copying them.
#pragma once

#include <cairo.h>

#include <memory>

#include "runtime/display/BitmapData.h"

namespace runtime {

class Canvas;

class BitmapPainter {
public:
    // The bitmap at the canvas origin, filtered when smoothing (or the canvas) asks for it.
    static void paint(Canvas& canvas, const BitmapData& bitmap, bool smoothing);
    // A cairo surface over the bitmap's own pixels; valid while the bitmap lives and keeps its size.
    static std::shared_ptr<cairo_surface_t> surfaceOf(const BitmapData& bitmap);
};

}  // namespace runtime
