// A value that changes over time: envelopes, pitch glides and filter sweeps all use it.
#pragma once

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace soundgen {

class Curve {
public:
    using Point = std::pair<double, double>;  // seconds, value

    Curve(double constant);  // NOLINT: a plain number is a flat curve
    explicit Curve(std::function<double(double)> valueAt);

    // Straight lines between the points; flat before the first and after the last.
    static Curve line(std::initializer_list<Point> points);
    // Geometric steps between the points (for frequencies and gains); every value must be above 0.
    static Curve glide(std::initializer_list<Point> points);
    // A linear rise over attack seconds, then an exponential fall with the given time constant.
    static Curve strike(double attack, double decay);
    // A smooth rise and fall: a raised-cosine bell over the span from start to end.
    static Curve bell(double start, double end);

    double operator()(double seconds) const { return valueAt_(seconds); }
    Curve operator*(const Curve& other) const;
    Curve operator+(const Curve& other) const;
    // The same curve started later.
    Curve delayed(double seconds) const;

private:
    std::function<double(double)> valueAt_;
};

}  // namespace soundgen
