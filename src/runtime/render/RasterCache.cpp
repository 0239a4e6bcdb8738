#include "runtime/render/RasterCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace runtime {

namespace {

// Linear parts that differ by float noise only share a raster.
double quantized(double value) { return std::round(value * 1e5) / 1e5; }

// Whether cairo can make a raster of this area in device pixels, placed where whole pixels are ints.
// Rounding out to whole pixels adds up to two to a side; not-a-number fails every comparison.
bool makeable(const Rectangle& device) {
    constexpr double FARTHEST = 1e9;
    return device.x >= -FARTHEST && device.y >= -FARTHEST && device.right() <= FARTHEST && device.bottom() <= FARTHEST &&
           device.width + 2 <= RasterCache::MAX_RASTER_SIDE && device.height + 2 <= RasterCache::MAX_RASTER_SIDE;
}

const std::uint32_t* rowOf(cairo_surface_t* surface, int y) {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                   static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
}

bool opaque(std::uint32_t pixel) { return (pixel >> 24) == 0xFF; }

// The largest box of true cells in a grid of width columns, row by row: how many true cells stand above and
// at each column, and the widest box each run of columns of that height allows.
template <typename IsTrue>
PixelBox largestBox(int width, int height, const IsTrue& isTrue) {
    std::vector<int> heights(static_cast<std::size_t>(width) + 1, 0);
    std::vector<int> starts;
    PixelBox best;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int& tall = heights[static_cast<std::size_t>(x)];
            tall = isTrue(x, y) ? tall + 1 : 0;
        }
        // The columns of rising height; each lower one closes the boxes of those before it, the column
        // past the end (height 0) all of them.
        starts.clear();
        long long bestArea = best.area();
        for (int x = 0; x <= width; ++x) {
            const int here = heights[static_cast<std::size_t>(x)];
            while (!starts.empty() && heights[static_cast<std::size_t>(starts.back())] >= here) {
                const int tall = heights[static_cast<std::size_t>(starts.back())];
                starts.pop_back();
                const int left = starts.empty() ? 0 : starts.back() + 1;
                if (static_cast<long long>(tall) * (x - left) > bestArea) {
                    best = {left, y + 1 - tall, x, y + 1};
                    bestArea = best.area();
                }
            }
            starts.push_back(x);
        }
    }
    return best;
}

// A large box of opaque pixels: the largest box of wholly opaque blocks of BLOCK x BLOCK pixels, grown pixel
// by pixel while the row or column beside it is all opaque; empty when none is worth having.
PixelBox opaqueBox(cairo_surface_t* surface, int width, int height) {
    // Most pictures that hide anything are opaque across their middle; others are not searched.
    constexpr int LEAST_RUN = 16;
    int longest = 0;
    for (int x = 0, run = 0; x < width; ++x) longest = std::max(longest, run = opaque(rowOf(surface, height / 2)[x]) ? run + 1 : 0);
    for (int y = 0, run = 0; y < height && longest < LEAST_RUN; ++y) {
        longest = std::max(longest, run = opaque(rowOf(surface, y)[width / 2]) ? run + 1 : 0);
    }
    if (longest < LEAST_RUN) return {};
    constexpr int BLOCK = 4;  // as the loop below reads them
    const int columns = width / BLOCK;
    const int rows = height / BLOCK;
    if (columns == 0 || rows == 0) return {};
    // The alpha of a block's pixels, all of them at once: 0xFF only when every one is opaque.
    std::vector<std::uint32_t> blocks(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0xFFFFFFFFu);
    for (int y = 0; y < rows * BLOCK; ++y) {
        const std::uint32_t* row = rowOf(surface, y);
        std::uint32_t* blockRow = blocks.data() + static_cast<std::size_t>(y / BLOCK) * static_cast<std::size_t>(columns);
        for (int column = 0; column < columns; ++column) {
            const std::uint32_t* pixels = row + column * BLOCK;
            blockRow[column] &= pixels[0] & pixels[1] & pixels[2] & pixels[3];
        }
    }
    PixelBox box = largestBox(columns, rows, [&](int x, int y) { return opaque(blocks[static_cast<std::size_t>(y) * columns + x]); });
    if (box.isEmpty()) return {};
    box = {box.left * BLOCK, box.top * BLOCK, box.right * BLOCK, box.bottom * BLOCK};
    auto rowOpaque = [&](int y) {
        const std::uint32_t* row = rowOf(surface, y);
        return std::all_of(row + box.left, row + box.right, opaque);
    };
    auto columnOpaque = [&](int x) {
        for (int y = box.top; y < box.bottom; ++y) {
            if (!opaque(rowOf(surface, y)[x])) return false;
        }
        return true;
    };
    for (PixelBox before; !(before == box);) {
        before = box;
        if (box.left > 0 && columnOpaque(box.left - 1)) --box.left;
        if (box.right < width && columnOpaque(box.right)) ++box.right;
        if (box.top > 0 && rowOpaque(box.top - 1)) --box.top;
        if (box.bottom < height && rowOpaque(box.bottom)) ++box.bottom;
    }
    return box;
}

bool uniform(cairo_surface_t* surface, int width, int height) {
    const std::uint32_t first = rowOf(surface, 0)[0];
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = rowOf(surface, y);
        if (!std::all_of(row, row + width, [first](std::uint32_t pixel) { return pixel == first; })) return false;
    }
    return true;
}

std::shared_ptr<cairo_surface_t> imageSurface(int width, int height) {
    return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy};
}

}  // namespace

std::size_t RasterCache::Raster::bytes() const {
    if (!surface) return 0;
    return static_cast<std::size_t>(cairo_image_surface_get_stride(surface.get())) *
           static_cast<std::size_t>(cairo_image_surface_get_height(surface.get()));
}

bool RasterCache::Raster::paintsNothing() const {
    return uniform && surface && *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get())) == 0;
}

Matrix RasterCache::rasterLinear(const Matrix& transform, bool upright) {
    const Matrix linear{transform.a, transform.b, transform.c, transform.d, 0, 0};
    if (!upright || (linear.b == 0 && linear.c == 0 && linear.a > 0 && linear.d > 0)) return linear;
    return {std::hypot(linear.a, linear.b), 0, 0, std::hypot(linear.c, linear.d), 0, 0};
}

RasterCache::Key RasterCache::keyFor(const void* owner, std::uint64_t version, const Matrix& transform, std::uint64_t part) {
    return {owner, version, quantized(transform.a), quantized(transform.b), quantized(transform.c), quantized(transform.d), part};
}

bool RasterCache::fitsWhole(const Matrix& transform, const Rectangle& bounds) const {
    const Rectangle device = Matrix{transform.a, transform.b, transform.c, transform.d, 0, 0}.transform(bounds);
    return makeable(device) && (device.width + 2) * (device.height + 2) * 4 <= double(budget_) / 4;
}

PixelBox RasterCache::areaOf(const Matrix& transform, const Rectangle& bounds, const Rectangle* window) {
    Rectangle device = Matrix{transform.a, transform.b, transform.c, transform.d, 0, 0}.transform(bounds);
    if (window != nullptr) device = device.intersected(*window);
    if (device.isEmpty() || !makeable(device)) return {};
    return PixelBox::around(device);
}

RasterCache::Raster RasterCache::rasterize(const Matrix& transform, const Rectangle& bounds, const Painter& paint,
                                           const Rectangle* window) {
    const PixelBox area = areaOf(transform, bounds, window);
    if (area.isEmpty()) return {};
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    std::shared_ptr<cairo_surface_t> surface = imageSurface(width, height);
    // Out of memory.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};
    cairo_t* cr = cairo_create(surface.get());
    cairo_translate(cr, -area.left, -area.top);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, transform.a, transform.b, transform.c, transform.d, 0, 0);
    cairo_transform(cr, &matrix);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    Raster raster;
    raster.surface = surface;
    raster.originX = area.left;
    raster.originY = area.top;
    raster.width = width;
    raster.height = height;
    if (window != nullptr) return raster;
    raster.opaqueArea = opaqueBox(surface.get(), width, height);
    if (uniform(surface.get(), width, height)) {
        // One pixel, repeated, paints the same.
        raster.uniform = true;
        raster.surface = imageSurface(1, 1);
        if (cairo_surface_status(raster.surface.get()) != CAIRO_STATUS_SUCCESS) return {};
        cairo_surface_flush(raster.surface.get());
        *reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(raster.surface.get())) = rowOf(surface.get(), 0)[0];
        cairo_surface_mark_dirty(raster.surface.get());
    }
    return raster;
}

const RasterCache::Raster* RasterCache::find(const Key& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->raster;
}

const RasterCache::Raster* RasterCache::findNewest(const void* owner, std::uint64_t version, std::uint64_t part, Matrix& linear) {
    auto newest = entries_.end();
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        const Key& key = entry->key;
        if (key.owner != owner || key.version != version || key.part != part) continue;
        if (newest == entries_.end() || entry->raster.made > newest->raster.made) newest = entry;
    }
    if (newest == entries_.end()) return nullptr;
    linear = Matrix{newest->key.a, newest->key.b, newest->key.c, newest->key.d, 0, 0};
    entries_.splice(entries_.begin(), entries_, newest);
    return &entries_.front().raster;
}

const RasterCache::Raster& RasterCache::insert(const Key& key, Raster raster) {
    if (auto found = index_.find(key); found != index_.end()) evict(found->second);
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->key.owner == key.owner && it->key.version != key.version) evict(it);
        it = next;
    }
    bytes_ += raster.bytes();
    raster.made = ++inserted_;
    entries_.push_front({key, std::move(raster)});
    index_.emplace(key, entries_.begin());
    // Never evict the raster just made, even when it alone is over the budget.
    while (bytes_ > budget_ && entries_.size() > 1) evict(std::prev(entries_.end()));
    return entries_.front().raster;
}

const RasterCache::Raster& RasterCache::obtain(const Key& key, const Matrix& transform, const Rectangle& bounds,
                                               const Painter& paint) {
    if (const Raster* cached = find(key)) return *cached;
    ++rasterizations_;
    return insert(key, rasterize(transform, bounds, paint));
}

std::size_t RasterCache::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<const void*>()(key.owner);
    for (double value : {key.a, key.b, key.c, key.d}) hash = hash * 31 + std::hash<double>()(value);
    return hash * 31 + std::hash<std::uint64_t>()(key.version * 1000003u + key.part);
}

void RasterCache::evict(std::list<Entry>::iterator entry) {
    bytes_ -= entry->raster.bytes();
    index_.erase(entry->key);
    entries_.erase(entry);
}

}  // namespace runtime
