// An axis-aligned rectangle: left, top, width and height.
#pragma once

#include "runtime/display/Point.h"

namespace runtime {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(Point point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rectangle united(const Rectangle& other) const;
    Rectangle intersected(const Rectangle& other) const;
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

}  // namespace runtime
