// The outline of an SVG path's "d" data: every command, relative or absolute, traced as lines and cubic
// curves into a bounds builder. Data that stops reading ends the path there, as a renderer draws it.
#pragma once

#include <string_view>

namespace runtime {

class BoundsBuilder;

class PathData {
public:
    static void trace(std::string_view data, BoundsBuilder& outline);
    // The elliptical arc of an "A" command from (x0, y0) to (x, y), as cubic curves.
    static void traceArc(BoundsBuilder& outline, double x0, double y0, double radiusX, double radiusY, double rotationDegrees,
                         bool largeArc, bool sweep, double x, double y);
};

}  // namespace runtime
