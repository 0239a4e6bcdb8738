// A position or offset in some display object's coordinate space.
#pragma once

namespace runtime {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace runtime
