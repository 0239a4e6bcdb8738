// A picture in memory: width x height pixels, premultiplied ARGB32 (one native-endian 32-bit word per pixel,
// rows packed without padding), the layout the renderer draws from directly.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/Object.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

namespace runtime {

class DisplayObject;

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

    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }

    std::shared_ptr<BitmapData> clone() const;
    // Sets every pixel of the rectangle (clipped to the bitmap) to the unpremultiplied ARGB colour.
    void fillRect(const Rectangle& rect, std::uint32_t argb);
    // Copies the pixels of sourceRect in source, alpha included, to destPoint; clipped to both bitmaps.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point destPoint);
    // Renders the object with its children into the bitmap, over what is there: the object's own
    // placement is ignored, matrix maps its space to the bitmap's.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, bool smoothing = false);

    // Rises on every change, so that whoever caches a drawing of this bitmap knows when to redo it.
    std::uint64_t version() const { return version_; }
    // Callers that write through pixels() call this afterwards; the objects that show the bitmap redraw.
    void markChanged();

    // The display objects that show this bitmap register while they do.
    void addUser(DisplayObject* user) { users_.push_back(user); }
    void removeUser(DisplayObject* user);

    std::string className() const override { return "BitmapData"; }

private:
    int width_;
    int height_;
    bool transparent_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 0;
    std::vector<DisplayObject*> users_;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace runtime
