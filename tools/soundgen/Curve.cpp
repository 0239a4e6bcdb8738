// A value that changes over time.
#include "Curve.h"

#include <cmath>
#include <numbers>

#include "runtime/core/Errors.h"

namespace soundgen {

namespace {

// Finds the segment around t and hands its two points and the fraction within it to blend.
template <typename Blend>
double interpolate(const std::vector<Curve::Point>& points, double t, Blend blend) {
    // Needs at least one point, which checked guarantees, and points given in order of time.
    if (t <= points.front().first) {
        return points.front().second;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The first point later than t ends the segment, so t0 <= t < t1 and the division is never
        // by zero, even when two points share a time. Between points at 1 and 3 seconds, t = 1.5
        // gives 0.25.
        if (t < points[i].first) {
            const auto& [t0, v0] = points[i - 1];
            const auto& [t1, v1] = points[i];
            return blend(v0, v1, (t - t0) / (t1 - t0));
        }
    }
    return points.back().second;
}

std::vector<Curve::Point> checked(std::initializer_list<Curve::Point> points) {
    if (points.size() == 0) {
        throw runtime::ArgumentError("A curve needs at least one point.");
    }
    // Copied into a vector because an initializer list does not own its points, and the curve
    // outlives the call.
    return {points};
}

}  // namespace

Curve::Curve(double constant) : valueAt_([constant](double) { return constant; }) {}

Curve::Curve(std::function<double(double)> valueAt) : valueAt_(std::move(valueAt)) {}

Curve Curve::line(std::initializer_list<Point> points) {
    return Curve([points = checked(points)](double t) {
        return interpolate(points, t, [](double a, double b, double x) { return a + (b - a) * x; });
    });
}

Curve Curve::glide(std::initializer_list<Point> points) {
    for (const auto& point : points) {
        if (point.second <= 0) {
            throw runtime::ArgumentError("A glide needs values above 0.");
        }
    }
    return Curve([points = checked(points)](double t) {
        // Equal times give equal ratios: halfway from 100 to 400 is 200, where a line gives 250.
        return interpolate(points, t, [](double a, double b, double x) { return a * std::pow(b / a, x); });
    });
}

Curve Curve::strike(double attack, double decay) {
    return Curve([attack, decay](double t) {
        if (t < 0) {
            return 0.0;
        }
        if (t < attack) {
            return t / attack;
        }
        // Starts from 1 at the end of the attack and falls to about 0.37 after decay seconds. An
        // attack of 0 skips the rise and its division.
        return std::exp(-(t - attack) / decay);
    });
}

Curve Curve::bell(double start, double end) {
    return Curve([start, end](double t) {
        // Also covers an end at or before the start, which gives a flat 0 rather than a division
        // by zero.
        if (t <= start || t >= end) {
            return 0.0;
        }
        return 0.5 - 0.5 * std::cos(2 * std::numbers::pi * (t - start) / (end - start));
    });
}

Curve Curve::operator*(const Curve& other) const {
    // Holds copies of both functions, so the operands may be temporaries.
    return Curve([a = valueAt_, b = other.valueAt_](double t) { return a(t) * b(t); });
}

Curve Curve::operator+(const Curve& other) const {
    return Curve([a = valueAt_, b = other.valueAt_](double t) { return a(t) + b(t); });
}

Curve Curve::delayed(double seconds) const {
    // Before the delay is over this reads the curve at negative times, where a strike is 0 but a
    // line holds its first value.
    return Curve([a = valueAt_, seconds](double t) { return a(t - seconds); });
}

}  // namespace soundgen
