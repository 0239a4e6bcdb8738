// A picture in memory: width x height pixels, premultiplied ARGB32 (one native-endian 32-bit word per pixel,
// rows packed without padding), the layout the renderer draws from directly.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/Object.h"

namespace runtime {

class BitmapData : public Object {
public:
    // fillColor is unpremultiplied ARGB; an opaque bitmap ignores its alpha.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }

    std::uint32_t* pixels() { return pixels_.data(); }
    const std::uint32_t* pixels() const { return pixels_.data(); }

    // Unpremultiplied ARGB of one pixel; 0 outside the bitmap.
    std::uint32_t getPixel32(int x, int y) const;
    // Sets one pixel from unpremultiplied ARGB; outside the bitmap nothing happens.
    void setPixel32(int x, int y, std::uint32_t argb);

    std::shared_ptr<BitmapData> clone() const;

    // Rises on every change, so that whoever caches a drawing of this bitmap knows when to redo it.
    std::uint64_t version() const { return version_; }
    // Callers that write through pixels() call this afterwards.
    void markChanged() { ++version_; }

    std::string className() const override { return "BitmapData"; }

private:
    int width_;
    int height_;
    bool transparent_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 0;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace runtime
