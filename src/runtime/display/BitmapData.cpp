/*
 * Stores pixels premultiplied and converts where single colours enter or leave, while whole-pixel
 * copies move the stored words unchanged. In an opaque bitmap the writing methods here force alpha
 * to 255. Each method that alters pixels ends in markChanged(), which raises the version and
 * notifies the registered display objects; calls that are clipped away entirely return before it.
 */
#include "runtime/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/core/Errors.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/render/OffscreenDrawing.h"

namespace runtime {

namespace {

// Scales each colour channel by alpha / 255, rounded to nearest: 0x80400000 has alpha 128 and red
// 64, (64 * 128 + 127) / 255 = 32, so it becomes 0x80200000.
std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t alpha = argb >> 24;
    auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return (alpha << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) | scale(argb & 0xFF);
}

// Reverses premultiply, with loss at low alpha: red 100 at alpha 1 was stored as 0 and stays 0. No
// channel may exceed its alpha, or the scaled value passes 255 and spills into the next channel;
// code writing through pixels() has to keep to this.
std::uint32_t unpremultiply(std::uint32_t pixel) {
    std::uint32_t alpha = pixel >> 24;
    // Nothing of the colour survives at alpha 0, and the division below needs a non-zero alpha.
    if (alpha == 0) return 0;
    auto scale = [alpha](std::uint32_t channel) { return (channel * 255 + alpha / 2) / alpha; };
    return (alpha << 24) | (scale((pixel >> 16) & 0xFF) << 16) | (scale((pixel >> 8) & 0xFF) << 8) |
           scale(pixel & 0xFF);
}

// The whole pixels that a rectangle covers, clipped to width x height: left, top, right, bottom.
struct PixelSpan {
    int left, top, right, bottom;
    bool empty() const { return left >= right || top >= bottom; }
};

// Rounds the edges, not the size, so rectangles that share an edge neither overlap nor leave a
// gap: x 0.6 with width 1 covers column 1 up to, but not including, 2. Clamping precedes the cast
// because converting a double outside the int range is undefined.
PixelSpan clippedSpan(const Rectangle& rect, int width, int height) {
    auto bound = [](double value, int limit) { return static_cast<int>(std::clamp(std::round(value), 0.0, double(limit))); };
    return {bound(rect.x, width), bound(rect.y, height), bound(rect.right(), width), bound(rect.bottom(), height)};
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    if (width <= 0 || height <= 0) throw ArgumentError("Invalid BitmapData.");
    if (!transparent) fillColor |= 0xFF000000;
    // Both factors are widened first, as their product could overflow an int.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), premultiply(fillColor));
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return unpremultiply(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xFF000000;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = premultiply(argb);
    markChanged();
}

void BitmapData::markChanged() {
    ++version_;
    // The loop runs over users_ itself, so contentChanged() must not add or remove users.
    for (DisplayObject* user : users_) user->contentChanged();
}

void BitmapData::removeUser(DisplayObject* user) {
    // Removes one registration only; a user added twice has to be removed twice.
    auto it = std::find(users_.begin(), users_.end(), user);
    if (it != users_.end()) users_.erase(it);
}

void BitmapData::fillRect(const Rectangle& rect, std::uint32_t argb) {
    if (!transparent_) argb |= 0xFF000000;
    PixelSpan span = clippedSpan(rect, width_, height_);
    if (span.empty()) return;
    std::uint32_t pixel = premultiply(argb);
    for (int row = span.top; row < span.bottom; ++row) {
        std::uint32_t* line = pixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
        std::fill(line + span.left, line + span.right, pixel);
    }
    markChanged();
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point destPoint) {
    PixelSpan from = clippedSpan(sourceRect, source.width_, source.height_);
    // The offset leads from a source column to its target column. With source columns 2 to 5 and
    // destPoint.x -1 it is -3: the target -1 to 2 is clipped to 0 to 2, and reading starts at
    // source column 0 + 3 = 3.
    int offsetX = static_cast<int>(std::round(destPoint.x)) - from.left;
    int offsetY = static_cast<int>(std::round(destPoint.y)) - from.top;
    PixelSpan to = clippedSpan({double(from.left + offsetX), double(from.top + offsetY), double(from.right - from.left),
                                double(from.bottom - from.top)},
                               width_, height_);
    if (from.empty() || to.empty()) return;
    std::vector<std::uint32_t> copied;
    const std::uint32_t* sourcePixels = source.pixels_.data();
    if (&source == this) {
        copied = pixels_;  // overlapping copies within one bitmap read the pixels as they were
        sourcePixels = copied.data();
    }
    const auto count = static_cast<std::size_t>(to.right - to.left);
    for (int row = to.top; row < to.bottom; ++row) {
        const std::uint32_t* in = sourcePixels + static_cast<std::size_t>(row - offsetY) * static_cast<std::size_t>(source.width_) +
                                  static_cast<std::size_t>(to.left - offsetX);
        std::uint32_t* out = pixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(to.left);
        std::memcpy(out, in, count * sizeof(std::uint32_t));
        if (!transparent_) {
            // Raising alpha on a premultiplied pixel leaves the colour it would have over black:
            // 0x80800000 becomes 0xFF800000.
            for (std::size_t i = 0; i < count; ++i) out[i] |= 0xFF000000;
        }
    }
    markChanged();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, bool smoothing) {
    OffscreenDrawing::draw(*this, source, matrix, smoothing);
    markChanged();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    // The copy starts with version 0 and no users; its fill is replaced at once.
    auto copy = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
    copy->pixels_ = pixels_;
    return copy;
}

}  // namespace runtime
