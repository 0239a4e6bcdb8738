#include "runtime/render/RasterCache.h"

#include <cmath>
#include <cstdint>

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

// The pixels of the surface from (left, top) to (right, bottom) are all opaque.
bool opaqueWithin(cairo_surface_t* surface, int left, int top, int right, int bottom) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = top; y < bottom; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = left; x < right; ++x) {
            if ((row[x] >> 24) != 0xFF) return false;
        }
    }
    return right > left && bottom > top;
}

}  // namespace

std::size_t RasterCache::Raster::bytes() const {
    if (!surface) return 0;
    return static_cast<std::size_t>(cairo_image_surface_get_stride(surface.get())) *
           static_cast<std::size_t>(cairo_image_surface_get_height(surface.get()));
}

RasterCache::Key RasterCache::keyFor(const void* owner, std::uint64_t version, const Matrix& transform, std::uint64_t part) {
    return {owner, version, quantized(transform.a), quantized(transform.b), quantized(transform.c), quantized(transform.d), part};
}

bool RasterCache::fitsWhole(const Matrix& transform, const Rectangle& bounds) const {
    const Rectangle device = Matrix{transform.a, transform.b, transform.c, transform.d, 0, 0}.transform(bounds);
    return makeable(device) && (device.width + 2) * (device.height + 2) * 4 <= double(budget_) / 4;
}

RasterCache::Raster RasterCache::rasterize(const Matrix& transform, const Rectangle& bounds, const Painter& paint,
                                           const Rectangle* window, const Rectangle& solidBounds) {
    Matrix linear{transform.a, transform.b, transform.c, transform.d, 0, 0};
    Rectangle device = linear.transform(bounds);
    if (window != nullptr) {
        device = device.intersected(*window);
        if (device.isEmpty()) return {};
    }
    if (!makeable(device)) return {};
    int left = static_cast<int>(std::floor(device.x));
    int top = static_cast<int>(std::floor(device.y));
    int width = std::max(1, static_cast<int>(std::ceil(device.right())) - left);
    int height = std::max(1, static_cast<int>(std::ceil(device.bottom())) - top);
    std::shared_ptr<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    // Out of memory.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};
    cairo_t* cr = cairo_create(surface.get());
    cairo_translate(cr, -left, -top);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, linear.a, linear.b, linear.c, linear.d, 0, 0);
    cairo_transform(cr, &matrix);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    // The edge pixels that the solid bounds cut through are partly covered; those inside may all be opaque.
    Rectangle opaqueArea;
    const Rectangle solid = linear.transform(solidBounds).intersected(device);
    const int innerLeft = static_cast<int>(std::ceil(solid.x)) - left;
    const int innerTop = static_cast<int>(std::ceil(solid.y)) - top;
    const int innerRight = static_cast<int>(std::floor(solid.right())) - left;
    const int innerBottom = static_cast<int>(std::floor(solid.bottom())) - top;
    if (!solid.isEmpty() && opaqueWithin(surface.get(), innerLeft, innerTop, innerRight, innerBottom)) {
        opaqueArea = {double(innerLeft), double(innerTop), double(innerRight - innerLeft), double(innerBottom - innerTop)};
    }
    return {surface, left, top, opaqueArea};
}

const RasterCache::Raster* RasterCache::find(const Key& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->raster;
}

const RasterCache::Raster* RasterCache::findLatest(const void* owner, std::uint64_t version, std::uint64_t part, Matrix& linear) {
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        const Key& key = entry->key;
        if (key.owner != owner || key.version != version || key.part != part) continue;
        linear = Matrix{key.a, key.b, key.c, key.d, 0, 0};
        entries_.splice(entries_.begin(), entries_, entry);
        return &entries_.front().raster;
    }
    return nullptr;
}

const RasterCache::Raster& RasterCache::insert(const Key& key, Raster raster) {
    if (auto found = index_.find(key); found != index_.end()) evict(found->second);
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->key.owner == key.owner && it->key.version != key.version) evict(it);
        it = next;
    }
    bytes_ += raster.bytes();
    entries_.push_front({key, std::move(raster)});
    index_.emplace(key, entries_.begin());
    // Never evict the raster just made, even when it alone is over the budget.
    while (bytes_ > budget_ && entries_.size() > 1) evict(std::prev(entries_.end()));
    return entries_.front().raster;
}

const RasterCache::Raster& RasterCache::obtain(const Key& key, const Matrix& transform, const Rectangle& bounds,
                                               const Painter& paint, const Rectangle& solidBounds) {
    if (const Raster* cached = find(key)) return *cached;
    ++rasterizations_;
    return insert(key, rasterize(transform, bounds, paint, nullptr, solidBounds));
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
