/*
 * Grows an axis-aligned box around transformed outlines. Control points go through the transform
 * before measuring, which is exact because an affine map of a cubic's control points gives the
 * mapped curve. The resulting points end in include(), which widens the edges kept between calls,
 * and bounds() reads them with a margin added.
 */
#include "runtime/movie/BoundsBuilder.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

// The parameters in (0, 1) where one coordinate of a cubic from p0 to p3 turns.
int turningPoints(double p0, double p1, double p2, double p3, double (&found)[2]) {
    // The derivative, divided by 3: a t^2 + b t + c.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    int count = 0;
    auto keep = [&](double t) {
        if (t > 0 && t < 1) found[count++] = t;
    };
    // Without a squared term the derivative has at most one root: 0, 1, 1, 0 gives b -2 and c 1,
    // so the turn is at 0.5.
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) > 1e-12) keep(-c / b);
        return count;
    }
    const double discriminant = b * b - 4 * a * c;
    // No real root means the coordinate runs one way, and the end points suffice.
    if (discriminant < 0) return count;
    const double root = std::sqrt(discriminant);
    keep((-b + root) / (2 * a));
    keep((-b - root) / (2 * a));
    return count;
}

Point cubicAt(Point p0, Point p1, Point p2, Point p3, double t) {
    const double u = 1 - t;
    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return {w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y};
}

}  // namespace

void BoundsBuilder::addPoint(Point point) { include(transform_.transform(point)); }

void BoundsBuilder::addCubic(Point from, Point control1, Point control2, Point to) {
    const Point p0 = transform_.transform(from), p1 = transform_.transform(control1);
    const Point p2 = transform_.transform(control2), p3 = transform_.transform(to);
    include(p0);
    include(p3);
    double turns[2];
    for (int index = 0, count = turningPoints(p0.x, p1.x, p2.x, p3.x, turns); index < count; ++index) {
        include(cubicAt(p0, p1, p2, p3, turns[index]));
    }
    // The axes turn at different parameters, so y needs its own search.
    for (int index = 0, count = turningPoints(p0.y, p1.y, p2.y, p3.y, turns); index < count; ++index) {
        include(cubicAt(p0, p1, p2, p3, turns[index]));
    }
}

void BoundsBuilder::addRectangle(const Rectangle& rectangle) {
    addPoint({rectangle.x, rectangle.y});
    addPoint({rectangle.right(), rectangle.y});
    addPoint({rectangle.x, rectangle.bottom()});
    addPoint({rectangle.right(), rectangle.bottom()});
}

Rectangle BoundsBuilder::bounds(double margin) const {
    // No margin is added to nothing, whereas a single point yields a box of twice the margin.
    if (empty_) return {};
    return {left_ - margin, top_ - margin, right_ - left_ + 2 * margin, bottom_ - top_ + 2 * margin};
}

void BoundsBuilder::include(Point device) {
    if (!std::isfinite(device.x) || !std::isfinite(device.y)) return;
    // The first point sets all four edges; starting from the zeros would pull the origin into the
    // box.
    if (empty_) {
        left_ = right_ = device.x;
        top_ = bottom_ = device.y;
        empty_ = false;
        return;
    }
    left_ = std::min(left_, device.x);
    right_ = std::max(right_, device.x);
    top_ = std::min(top_, device.y);
    bottom_ = std::max(bottom_, device.y);
}

}  // namespace runtime
