// An area of the frame in whole device pixels, as a few boxes: what changed since the last frame, or the
// part of a picture that nothing opaque covers.
//
// Adding may merge boxes into their bounding box once there are too many, so a region grown by add()
// can hold more than what was added, never less. Subtracting is exact until it would need too many boxes.
#pragma once

#include <vector>

#include "runtime/display/Rectangle.h"

namespace runtime {

struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // The pixels that the rectangle touches, in part or whole.
    static PixelBox around(const Rectangle& rectangle);
    bool isEmpty() const { return right <= left || bottom <= top; }
    long long area() const { return isEmpty() ? 0 : static_cast<long long>(right - left) * (bottom - top); }
    bool intersects(const PixelBox& other) const;
    bool contains(const PixelBox& other) const;
    PixelBox intersected(const PixelBox& other) const;
    PixelBox united(const PixelBox& other) const;
    PixelBox grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
    PixelBox moved(int x, int y) const { return {left + x, top + y, right + x, bottom + y}; }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

class Region {
public:
    static constexpr std::size_t MAX_BOXES = 16;

    Region() = default;
    explicit Region(const PixelBox& box) { add(box); }

    const std::vector<PixelBox>& boxes() const { return boxes_; }
    bool isEmpty() const { return boxes_.empty(); }
    // At least the pixels of the region (boxes may overlap).
    long long area() const;
    bool intersects(const PixelBox& box) const;

    void add(const PixelBox& box);
    // False, leaving the region as it was, when the rest would take more than MAX_BOXES boxes.
    bool subtract(const PixelBox& box);
    void clear() { boxes_.clear(); }

private:
    std::vector<PixelBox> boxes_;
};

}  // namespace runtime
