/*
 * Joins and intersects rectangles by comparing edges, then turns the edges back into sizes.
 */
#include "runtime/display/Rectangle.h"

#include <algorithm>

namespace runtime {

Rectangle Rectangle::united(const Rectangle& other) const {
    // Otherwise an empty rectangle at the origin would stretch the union to it.
    if (other.isEmpty()) return *this;
    if (isEmpty()) return other;
    double left = std::min(x, other.x);
    double top = std::min(y, other.y);
    return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

Rectangle Rectangle::intersected(const Rectangle& other) const {
    double left = std::max(x, other.x);
    double top = std::max(y, other.y);
    double spanX = std::min(right(), other.right()) - left;
    double spanY = std::min(bottom(), other.bottom()) - top;
    // Rectangles that merely touch have a span of 0 and count as apart.
    if (spanX <= 0 || spanY <= 0) return {};
    return {left, top, spanX, spanY};
}

}  // namespace runtime
