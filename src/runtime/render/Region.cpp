/*
 * Keeps a set of pixels as a short list of boxes whose left and top edges are inside and whose
 * right and bottom edges are outside. PixelBox does the arithmetic on single boxes, and Region
 * applies it across its list. Both add() and subtract() drop empty boxes, so a region without
 * pixels has an empty list, and neither leaves more than MAX_BOXES in it. Boxes may overlap, which
 * area() counts twice.
 */
#include "runtime/render/Region.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace runtime {

namespace {

// Far enough outside any frame, well inside what an int holds.
constexpr double FARTHEST = 1 << 28;

// The clamp comes before the cast, because converting a double beyond the range of int is
// undefined.
int clamped(double value) { return static_cast<int>(std::clamp(value, -FARTHEST, FARTHEST)); }

}  // namespace

PixelBox PixelBox::around(const Rectangle& rectangle) {
    // Not-a-number fails the comparison: nothing.
    if (!(rectangle.width > 0 && rectangle.height > 0)) return {};
    return {clamped(std::floor(rectangle.x)), clamped(std::floor(rectangle.y)), clamped(std::ceil(rectangle.right())),
            clamped(std::ceil(rectangle.bottom()))};
}

bool PixelBox::intersects(const PixelBox& other) const {
    // The edge comparisons alone would accept an empty box lying inside another, such as {5, 5, 5,
    // 5} in {0, 0, 10, 10}.
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom && !isEmpty() && !other.isEmpty();
}

bool PixelBox::contains(const PixelBox& other) const {
    return other.isEmpty() || (left <= other.left && top <= other.top && right >= other.right && bottom >= other.bottom);
}

PixelBox PixelBox::intersected(const PixelBox& other) const {
    PixelBox both{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right), std::min(bottom, other.bottom)};
    return both.isEmpty() ? PixelBox{} : both;
}

PixelBox PixelBox::united(const PixelBox& other) const {
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right), std::max(bottom, other.bottom)};
}

long long Region::area() const {
    long long total = 0;
    for (const PixelBox& box : boxes_) total += box.area();
    return total;
}

bool Region::intersects(const PixelBox& box) const {
    return std::any_of(boxes_.begin(), boxes_.end(), [&](const PixelBox& each) { return each.intersects(box); });
}

void Region::add(const PixelBox& box) {
    if (box.isEmpty()) return;
    for (const PixelBox& each : boxes_) {
        if (each.contains(box)) return;
    }
    std::erase_if(boxes_, [&](const PixelBox& each) { return box.contains(each); });
    boxes_.push_back(box);
    if (boxes_.size() <= MAX_BOXES) return;
    // Too many: the two whose bounding box adds the least become that box.
    std::size_t first = 0, second = 1;
    long long least = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
            // Negative when the two overlap enough: {0, 0, 10, 10} and {5, 0, 15, 10} give 150 -
            // 100 - 100 = -50, so overlapping pairs merge first.
            const long long growth = boxes_[i].united(boxes_[j]).area() - boxes_[i].area() - boxes_[j].area();
            if (growth < least) {
                least = growth;
                first = i;
                second = j;
            }
        }
    }
    const PixelBox merged = boxes_[first].united(boxes_[second]);
    // The later index goes first, since erasing first would shift second down by one.
    boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(second));
    boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(first));
    // Goes through add() again because the merged box may contain others. 15 boxes are left here,
    // so the nested call ends without another merge.
    add(merged);
}

bool Region::subtract(const PixelBox& box) {
    if (!intersects(box)) return true;
    std::vector<PixelBox> rest;
    for (const PixelBox& each : boxes_) {
        if (!each.intersects(box)) {
            rest.push_back(each);
            continue;
        }
        // What lies above, below, left and right of the cut.
        const PixelBox cut = each.intersected(box);
        // The top and bottom strips take the full width, so no two pieces overlap. Cutting {2, 3,
        // 5, 6} out of {0, 0, 10, 10} leaves areas of 30, 40, 6 and 15, which is 100 - 9.
        const PixelBox pieces[] = {{each.left, each.top, each.right, cut.top},
                                   {each.left, cut.bottom, each.right, each.bottom},
                                   {each.left, cut.top, cut.left, cut.bottom},
                                   {cut.right, cut.top, each.right, cut.bottom}};
        for (const PixelBox& piece : pieces) {
            if (!piece.isEmpty()) rest.push_back(piece);
        }
    }
    if (rest.size() > MAX_BOXES) return false;
    boxes_ = std::move(rest);
    return true;
}

}  // namespace runtime
