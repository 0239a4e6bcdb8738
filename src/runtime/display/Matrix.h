// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
#pragma once

#include <optional>

#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

namespace runtime {

struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    // Scale, then rotation (degrees, clockwise on screen), then translation, as display objects compose them.
    static Matrix fromComponents(double scaleX, double scaleY, double rotationDegrees, double x, double y);
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

    Point transform(Point point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    // The bounding box of the transformed rectangle.
    Rectangle transform(const Rectangle& rect) const;
    // This transform followed by then: (then * this) applied to a point is then(this(point)).
    Matrix concat(const Matrix& then) const;
    // None when the transform squashes the plane to a line or a point.
    std::optional<Matrix> inverted() const;

    bool hasSameLinearPart(const Matrix& other) const;
    bool isIdentityLinear() const { return a == 1 && b == 0 && c == 0 && d == 1; }
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace runtime
