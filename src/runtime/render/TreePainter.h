// Paints a display tree into a cairo context: transforms composed on the way down, alpha multiplied into
// each child, visibility, additive blending and isolated layers.
//
// Painting is planned first (a DisplayList), then done, all of it or only inside a region. With a raster
// cache, content whose linear transform is the same as in the frame before is painted from a cached
// raster at a whole-pixel position; content still being scaled or turned is painted directly, or, when it
// is slow to draw, from a raster of another transform (its own of the frame before, or the content's newest),
// transformed. Slow content too large for a raster of its own is rasterised for the part on the frame only,
// every frame that shows it. Content that must be rasterised upright is, when turned, skewed or mirrored,
// painted from a raster made at its axis scales (cached, and shared by every turn at those scales, when
// the cache can keep it whole), turned into place. Whatever opaque pictures above cover is not painted (nor rasterised), and the
// opaque pixels of a picture are copied rather than blended: both give the same pixels as painting it all.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Matrix.h"
#include "runtime/render/DisplayList.h"
#include "runtime/render/RasterCache.h"
#include "runtime/render/Region.h"

namespace runtime {

class TreePainter {
public:
    struct Setup {
        int width = 0;
        int height = 0;
        // Painted under everything with SOURCE where nothing opaque covers it; none keeps what is there.
        std::optional<std::uint32_t> background;
        bool smoothing = false;
        // Frames of the stage clear the redraw marks of what they visit and use the cache.
        bool clearMarks = false;
        RasterCache* cache = nullptr;
        // What the frame before painted: the transforms that tell whether content has settled.
        const DisplayList* previous = nullptr;
    };

    TreePainter(cairo_t* context, Setup setup) : cr_(context), setup_(setup) {}

    // What painting root and its children takes, as if root's own transform were rootTransform.
    DisplayList plan(const DisplayObject& root, const Matrix& rootTransform) const;
    // Paints the list; with a region, only inside it, leaving the rest of the surface as it is.
    void paint(const DisplayList& list, const Region* within = nullptr);
    // Plans and paints.
    void paint(const DisplayObject& root, const Matrix& rootTransform);

private:
    using Entry = DisplayList::Entry;

    void visit(DisplayList& list, const DisplayObject& object, const Matrix& world, double inheritedAlpha,
               const DisplayObject* group) const;
    void planContent(DisplayList& list, const DisplayObject& object, const Matrix& world, double alpha, bool add,
                     const DisplayObject* group) const;
    // Plans slow content from a raster of another transform; false when there is none fit to stand in.
    bool planStandIn(const DisplayObject& object, const Matrix& world, Entry& entry) const;
    // Plans content rasterised upright under made, its raster turned into place by the rest of world.
    void planTurned(const DisplayObject& object, const Matrix& world, const Matrix& made, Entry& entry) const;
    // The part of an upright raster made for one frame, in the raster's space: what the frame shows of it
    // when the cache cannot keep it whole; none when it can.
    std::optional<Rectangle> turnedWindow(const Matrix& made, const Matrix& toDevice, const Rectangle& bounds) const;
    bool settled(const DisplayObject& object, const Matrix& world) const;
    // Slow pictures over the whole frame that the cache lacks, from the top down to the first opaque one,
    // are rasterised while planning rather than when painted, so that what they hide is not painted on
    // their first frame either (the splash over the menu at the program's start).
    void rasterizeFrameCovers(DisplayList& list) const;
    // The entry's cached raster, made when missing.
    const RasterCache::Raster& obtainRaster(const Entry& entry) const;
    // Draws the object's content for a raster, in its own coordinates.
    RasterCache::Painter painterOf(const DisplayObject& object) const;

    void paintEntry(const Entry& entry);
    // Paints a raster at whole pixels, its content's origin at x, y; one without a surface paints nothing.
    void paintRaster(const RasterCache::Raster& raster, int x, int y, double alpha, cairo_operator_t blend);
    void paintTurned(const Entry& entry, const RasterCache::Painter& painter);
    // Paints a raster under a transform from its pixels to the device.
    void paintTransformed(const RasterCache::Raster& raster, const Matrix& toDevice, double alpha);
    // Draws on a surface of the area's own first, then lands it with the blend: cairo may round transformed
    // drawing differently under another clip, and a frame must come out the same however much of it is
    // repainted.
    void paintIsolated(const PixelBox& area, cairo_operator_t blend, const std::function<void()>& draw);
    // Keeps painting inside the boxes (none: no limit).
    void clipTo(const std::vector<PixelBox>& boxes);
    // Keeps painting inside what of the entry shows and is repainted; false when that is nothing.
    bool clipToShowing(const Entry& entry);

    cairo_t* cr_;
    Setup setup_;
    // While painting, the region being repainted; null: all of it.
    const Region* within_ = nullptr;
};

}  // namespace runtime
