#include "runtime/display/BitmapData.h"

#include "runtime/core/Errors.h"

namespace runtime {

namespace {

std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t alpha = argb >> 24;
    auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return (alpha << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) | scale(argb & 0xFF);
}

std::uint32_t unpremultiply(std::uint32_t pixel) {
    std::uint32_t alpha = pixel >> 24;
    if (alpha == 0) return 0;
    auto scale = [alpha](std::uint32_t channel) { return (channel * 255 + alpha / 2) / alpha; };
    return (alpha << 24) | (scale((pixel >> 16) & 0xFF) << 16) | (scale((pixel >> 8) & 0xFF) << 8) |
           scale(pixel & 0xFF);
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    if (width <= 0 || height <= 0) throw ArgumentError("Invalid BitmapData.");
    if (!transparent) fillColor |= 0xFF000000;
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

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
    copy->pixels_ = pixels_;
    return copy;
}

}  // namespace runtime
