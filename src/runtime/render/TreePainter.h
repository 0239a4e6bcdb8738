// Paints a display tree into a cairo context: transforms composed on the way down, alpha multiplied into
// each child, visibility, additive blending and isolated layers.
//
// With a raster cache, content whose linear transform is the same as in the frame before is painted from
// a cached raster at a whole-pixel position; content still being scaled or turned is painted directly,
// or, when it is slow to draw, from its latest raster, transformed. Slow content too large for a raster
// of its own is rasterised for the part on the frame only, every frame that shows it. A frame whose whole
// area an opaque cached raster covers (a close-up over the game) paints nothing beneath that raster.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Matrix.h"
#include "runtime/render/RasterCache.h"

namespace runtime {

class TreePainter {
public:
    using LinearParts = std::unordered_map<const DisplayObject*, Matrix>;

    struct Setup {
        int width = 0;
        int height = 0;
        // Painted under everything with SOURCE unless an opaque picture covers the whole frame first; none keeps
        // what is there.
        std::optional<std::uint32_t> background;
        bool smoothing = false;
        // Frames of the stage clear the redraw marks of what they visit and use the cache.
        bool clearMarks = false;
        RasterCache* cache = nullptr;
        const LinearParts* previousLinear = nullptr;
        LinearParts* currentLinear = nullptr;
    };

    TreePainter(cairo_t* context, Setup setup) : cr_(context), setup_(setup) {}

    // Paints root and its children as if root's own transform were rootTransform.
    void paint(const DisplayObject& root, const Matrix& rootTransform);
    // Some slow content was painted from a raster of another transform: the next frame should draw again,
    // so that it is rasterised sharp once its transform has settled.
    bool paintedStandIns() const { return paintedStandIns_; }

private:
    // The last content, in painting order, that an opaque cached raster shows over the whole frame; null
    // when there is none.
    const DisplayObject* findCover(const DisplayObject& object, const Matrix& world, double inheritedAlpha) const;
    void visit(const DisplayObject& object, const Matrix& world, double inheritedAlpha, int groupDepth);
    // Whether the content is painted from a cached raster kept whole under world.
    bool paintsFromCache(const DisplayObject& object, const Matrix& world, const Rectangle& bounds, const Rectangle& device) const;
    void paintContent(const DisplayObject& object, const Matrix& world, double alpha, cairo_operator_t blend, int groupDepth);
    // Paints slow content from its latest cached raster under the new transform; false when it has none.
    bool paintLatestRaster(const DisplayObject& object, const Matrix& world, double alpha);
    // Paints a raster at whole pixels, its content's origin at x, y; one without a surface paints nothing.
    void paintRaster(const RasterCache::Raster& raster, double x, double y, double alpha);
    bool coversFrame(const Rectangle& device) const;
    bool settled(const DisplayObject& object, const Matrix& world) const;
    void ensureBackground();

    cairo_t* cr_;
    Setup setup_;
    bool backgroundDone_ = false;
    bool paintedStandIns_ = false;
    // Until it is reached, content is not painted: the cover hides it.
    const DisplayObject* cover_ = nullptr;
};

}  // namespace runtime
