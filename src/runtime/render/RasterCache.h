// Rasters of drawn content, each made once per content version and linear transform (scale, rotation),
// so that a frame paints them with whole-pixel translations only. Least recently used rasters go first
// once the cache holds more bytes than its budget.
//
// The owner in a key is whatever identifies the content: a display object, or a symbol's frame shared by
// many instances. Inserting a raster of a newer version drops the owner's older ones. rasterize() keeps
// no state, so rasters can be made on a worker thread and inserted on the main thread.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

#include "runtime/display/Matrix.h"
#include "runtime/display/Rectangle.h"
#include "runtime/render/Region.h"

namespace runtime {

class RasterCache {
public:
    struct Key {
        const void* owner = nullptr;
        std::uint64_t version = 0;
        // The linear part of the content's transform to the device.
        double a = 1, b = 0, c = 0, d = 1;
        // Tells apart several rasters of one owner and version (frames of a picture).
        std::uint64_t part = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    // A picture whose pixel (0, 0) lies at (originX, originY) from the content's own transformed origin.
    // Without a surface it draws nothing (content that cairo could not make a picture of).
    struct Raster {
        std::shared_ptr<cairo_surface_t> surface;
        int originX = 0;
        int originY = 0;
        int width = 0;
        int height = 0;
        // Every pixel is the same (a plain rectangle): the surface holds that one pixel only.
        bool uniform = false;
        // Pixels that are all opaque, from (originX, originY) on; empty when none were found. Whatever
        // such a raster covers needs no painting beneath it, and they need no blending.
        PixelBox opaqueArea;
        // Rises with every raster inserted into a cache.
        std::uint64_t made = 0;
        std::size_t bytes() const;
        // Uniform and wholly transparent.
        bool paintsNothing() const;
    };
    // Draws the content in its own coordinates; the context has the linear transform applied.
    using Painter = std::function<void(cairo_t*)>;

    // cairo makes no image surface with a longer side.
    static constexpr double MAX_RASTER_SIDE = 32767;

    // For maps keyed by raster keys.
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    explicit RasterCache(std::size_t byteBudget) : budget_(byteBudget) {}

    // The linear transform a raster of content is made with under a device transform: its linear part, or
    // for content rasterised upright, when that part turns, skews or mirrors, the lengths of its axes only.
    static Matrix rasterLinear(const Matrix& transform, bool upright);
    // The key of content under a device transform, its translation left out.
    static Key keyFor(const void* owner, std::uint64_t version, const Matrix& transform, std::uint64_t part = 0);
    // Whether content with these local bounds, under the linear part of transform, makes a raster worth
    // keeping whole: one that cairo can make, of at most a quarter of the budget.
    bool fitsWhole(const Matrix& transform, const Rectangle& bounds) const;
    // The pixels a raster of content with these local bounds covers under the linear part of transform,
    // in the raster's own space (the device's, less the content's translation), cut to the window when
    // there is one; empty when cairo cannot make it.
    static PixelBox areaOf(const Matrix& transform, const Rectangle& bounds, const Rectangle* window = nullptr);
    // Rasterises content with the given local bounds under the linear part of transform; with a window
    // (in the raster's own space), only what lies inside it. A raster made whole is looked at for opaque
    // and uniform pixels; one made for a window is not.
    static Raster rasterize(const Matrix& transform, const Rectangle& bounds, const Painter& paint,
                            const Rectangle* window = nullptr);

    const Raster* find(const Key& key);
    // The raster of the content made last, under whichever linear transform; null when there is none.
    // linear receives the transform it was made with. Which one it is does not depend on what was painted
    // from the cache, only on what was made.
    const Raster* findNewest(const void* owner, std::uint64_t version, std::uint64_t part, Matrix& linear);
    const Raster& insert(const Key& key, Raster raster);
    // The cached raster, made with paint when missing.
    const Raster& obtain(const Key& key, const Matrix& transform, const Rectangle& bounds, const Painter& paint);

    std::size_t budget() const { return budget_; }
    std::size_t bytesUsed() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }
    // How many rasters were made by obtain(), for checking that content is rasterised only once.
    std::uint64_t rasterizations() const { return rasterizations_; }

private:
    struct Entry {
        Key key;
        Raster raster;
    };

    void evict(std::list<Entry>::iterator entry);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t rasterizations_ = 0;
    std::uint64_t inserted_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace runtime
