// The bounding box of outlines under a transform: points, lines and cubic curves are transformed first and
// measured after, so that turned drawing measures what it covers rather than the box of a box.
#pragma once

#include "runtime/display/Matrix.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

namespace runtime {

class BoundsBuilder {
public:
    explicit BoundsBuilder(const Matrix& transform) : transform_(transform) {}

    void addPoint(Point point);
    // The curve from `from` through the control points to `to`, with its extremes between its ends.
    void addCubic(Point from, Point control1, Point control2, Point to);
    void addRectangle(const Rectangle& rectangle);

    bool isEmpty() const { return empty_; }
    // Grown on every side by margin (the reach of a stroke).
    Rectangle bounds(double margin = 0) const;

private:
    void include(Point device);

    Matrix transform_;
    bool empty_ = true;
    double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

}  // namespace runtime
