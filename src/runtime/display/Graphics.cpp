/*
 * Records drawing commands as groups of segments, each group with the fill and line in force when
 * it began. Style calls only close the open group; the next segment opens a new one through
 * append, current and startGroup, so a style that is never drawn with leaves no group. Bounds and
 * hit tests flatten the groups into polygons on demand. Drawing calls and clear report to the
 * owner through changed, while style calls do not.
 */
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/display/DisplayObject.h"

namespace runtime {

namespace {

// Straight pieces per curve when flattening; bounds and hit tests are only as fine as this.
constexpr int CURVE_STEPS = 12;

// Quadratic Bézier: at t = 0.5 the start, control and end points weigh 0.25, 0.5 and 0.25.
Point curvePoint(Point from, Point control, Point to, double t) {
    double u = 1 - t;
    return {u * u * from.x + 2 * u * t * control.x + t * t * to.x, u * u * from.y + 2 * u * t * control.y + t * t * to.y};
}

// The outlines of a group as polygons, curves cut into short lines.
std::vector<std::vector<Point>> flatten(const Graphics::Group& group) {
    std::vector<std::vector<Point>> outlines;
    Point pen;
    for (const auto& segment : group.segments) {
        // A group without a leading Move starts at the origin, where the pen begins; startGroup
        // relies on this. Each outline therefore holds at least one point.
        if (segment.kind == Graphics::Segment::Kind::Move || outlines.empty()) {
            outlines.push_back({segment.kind == Graphics::Segment::Kind::Move ? segment.to : pen});
            if (segment.kind == Graphics::Segment::Kind::Move) {
                pen = segment.to;
                continue;
            }
        }
        if (segment.kind == Graphics::Segment::Kind::Line) {
            outlines.back().push_back(segment.to);
        } else {
            // Starts at 1 because the point for step 0, the pen, is already in the outline.
            for (int step = 1; step <= CURVE_STEPS; ++step) {
                outlines.back().push_back(curvePoint(pen, segment.control, segment.to, double(step) / CURVE_STEPS));
            }
        }
        pen = segment.to;
    }
    return outlines;
}

}  // namespace

Graphics::Graphics(DisplayObject& owner) : owner_(owner) {}

Graphics::~Graphics() { releaseBitmaps(); }

void Graphics::clear() {
    // Must come before the groups are cleared, since it finds the bitmaps through them.
    releaseBitmaps();
    groups_.clear();
    fill_ = {};
    line_ = {};
    pen_ = {};
    groupOpen_ = false;
    singleRectangle_ = false;
    changed();
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    endFill();
    fill_ = {};
    fill_.kind = Fill::Kind::Color;
    fill_.color = color & 0xFFFFFF;
    // NaN is caught first because clamp would let it through; it counts as opaque.
    fill_.alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0);
    // Needed although endFill also closes the group: endFill returns early when there was no fill,
    // and a group with only a line would otherwise stay open.
    groupOpen_ = false;
}

void Graphics::beginBitmapFill(BitmapDataPtr bitmap, const Matrix& matrix, bool repeat, bool smooth) {
    endFill();
    fill_ = {};
    // A null bitmap leaves the fill at None, so the shapes that follow are unfilled.
    if (bitmap) {
        fill_.kind = Fill::Kind::Bitmap;
        fill_.bitmap = std::move(bitmap);
        fill_.matrix = matrix;
        fill_.repeat = repeat;
        fill_.smooth = smooth;
    }
    groupOpen_ = false;
}

void Graphics::endFill() {
    // With no fill to end, the open group goes on, and an outline being drawn with a line alone is
    // not split.
    if (fill_.kind == Fill::Kind::None) return;
    fill_ = {};
    groupOpen_ = false;
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    line_ = {};
    // A NaN thickness switches the line off, while 0 keeps it present. Groups already recorded
    // keep their own copy of the line.
    if (!std::isnan(thickness)) {
        line_.present = true;
        line_.thickness = std::clamp(thickness, 0.0, 255.0);
        line_.color = color & 0xFFFFFF;
        line_.alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0);
    }
    groupOpen_ = false;
}

void Graphics::moveTo(double x, double y) {
    singleRectangle_ = false;
    append({Segment::Kind::Move, {}, {x, y}});
    changed();
}

void Graphics::lineTo(double x, double y) {
    singleRectangle_ = false;
    append({Segment::Kind::Line, {}, {x, y}});
    changed();
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY) {
    singleRectangle_ = false;
    append({Segment::Kind::Curve, {controlX, controlY}, {anchorX, anchorY}});
    changed();
}

void Graphics::drawRect(double x, double y, double width, double height) {
    // Asked before the first append, which would make the answer false. A second rectangle, or any
    // other drawing, thus clears the mark that isOpaqueRectangle depends on.
    bool first = isEmpty();
    append({Segment::Kind::Move, {}, {x, y}});
    append({Segment::Kind::Line, {}, {x + width, y}});
    append({Segment::Kind::Line, {}, {x + width, y + height}});
    append({Segment::Kind::Line, {}, {x, y + height}});
    append({Segment::Kind::Line, {}, {x, y}});
    singleRectangle_ = first;
    changed();
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth, double ellipseHeight) {
    if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
    // A radius is half the ellipse size and at most half the side: a 100 by 20 rectangle with a 40
    // by 40 ellipse gets rx 20 and ry 10.
    double rx = std::clamp(ellipseWidth / 2, 0.0, std::abs(width) / 2);
    double ry = std::clamp(ellipseHeight / 2, 0.0, std::abs(height) / 2);
    // Square corners go through drawRect, so such a shape can still count as a single rectangle.
    if (rx == 0 || ry == 0) {
        drawRect(x, y, width, height);
        return;
    }
    singleRectangle_ = false;
    double right = x + width, bottom = y + height;
    // The outline starts on the right edge above the bottom corner and takes the corners at 0, 90,
    // 180 and 270 degrees; y grows downwards, so 90 is the bottom. Each line ends exactly where
    // the next arc begins.
    append({Segment::Kind::Move, {}, {right, bottom - ry}});
    appendArc({right - rx, bottom - ry}, rx, ry, 0, 90, false);
    append({Segment::Kind::Line, {}, {x + rx, bottom}});
    appendArc({x + rx, bottom - ry}, rx, ry, 90, 90, false);
    append({Segment::Kind::Line, {}, {x, y + ry}});
    appendArc({x + rx, y + ry}, rx, ry, 180, 90, false);
    append({Segment::Kind::Line, {}, {right - rx, y}});
    appendArc({right - rx, y + ry}, rx, ry, 270, 90, false);
    append({Segment::Kind::Line, {}, {right, bottom - ry}});
    changed();
}

void Graphics::drawCircle(double x, double y, double radius) {
    singleRectangle_ = false;
    appendArc({x, y}, radius, radius, 0, 360, true);
    changed();
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    singleRectangle_ = false;
    appendArc({x + width / 2, y + height / 2}, width / 2, height / 2, 0, 360, true);
    changed();
}

bool Graphics::isEmpty() const {
    return std::all_of(groups_.begin(), groups_.end(), [](const Group& group) { return group.segments.empty(); });
}

Rectangle Graphics::bounds() const {
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const auto& group : groups_) {
        if (group.fill.kind == Fill::Kind::None && !group.line.present) continue;
        // Half the line lies outside the outline: thickness 4 adds 2 on each side. Anything
        // thinner than 1 counts as 1, so a line of 0 still adds 0.5.
        double pad = group.line.present ? std::max(group.line.thickness, 1.0) / 2 : 0;
        for (const auto& outline : flatten(group)) {
            for (const Point& point : outline) {
                left = std::min(left, point.x - pad);
                top = std::min(top, point.y - pad);
                right = std::max(right, point.x + pad);
                bottom = std::max(bottom, point.y + pad);
            }
        }
    }
    // Nothing was drawn visibly, so the infinities are still in place and an empty rectangle is
    // returned.
    if (left > right) return {};
    return {left, top, right - left, bottom - top};
}

// Even-odd test: each edge crossed to the right of the point flips the answer. In a square from 0
// to 10, the point (5, 5) crosses only the right edge and is inside. Outlines of one group are
// counted together, so one within another cuts a hole; separate groups are tested on their own.
bool Graphics::fillContains(Point point) const {
    for (const auto& group : groups_) {
        if (group.fill.kind == Fill::Kind::None) continue;
        bool inside = false;
        for (const auto& outline : flatten(group)) {
            // Starting j at the last point closes the outline without a closing segment.
            for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
                const Point& a = outline[i];
                const Point& b = outline[j];
                // The first comparison also rejects horizontal edges, so the division never meets
                // a zero height.
                if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
                    inside = !inside;
                }
            }
        }
        if (inside) return true;
    }
    return false;
}

bool Graphics::isOpaqueRectangle() const {
    // The size check must stay ahead of the accesses to groups_[0].
    return singleRectangle_ && groups_.size() == 1 && groups_[0].fill.kind == Fill::Kind::Color &&
           groups_[0].fill.alpha == 1 && !groups_[0].line.present;
}

// Copies the current styles, so later style calls cannot alter this group. The owner is registered
// once per group with a bitmap, and releaseBitmaps withdraws it in the same way.
void Graphics::startGroup() {
    groups_.push_back({fill_, line_, {}});
    if (fill_.bitmap) fill_.bitmap->addUser(&owner_);
    // A group that starts mid-outline starts where the pen is.
    if (pen_.x != 0 || pen_.y != 0) groups_.back().segments.push_back({Segment::Kind::Move, {}, pen_});
    groupOpen_ = true;
}

Graphics::Group& Graphics::current() {
    if (!groupOpen_) startGroup();
    return groups_.back();
}

void Graphics::append(Segment segment) {
    current().segments.push_back(segment);
    pen_ = segment.to;
}

// Quadratic pieces of at most 22.5 degrees each keep the curve within 0.02 % of the radius of the true ellipse.
void Graphics::appendArc(Point centre, double radiusX, double radiusY, double startDegrees, double sweepDegrees, bool moveFirst) {
    auto at = [&](double degrees, double reach) {
        double radians = degrees * std::numbers::pi / 180;
        return Point{centre.x + reach * radiusX * std::cos(radians), centre.y + reach * radiusY * std::sin(radians)};
    };
    if (moveFirst) append({Segment::Kind::Move, {}, at(startDegrees, 1)});
    // A quarter turn gives 4 pieces and a full circle 16; at least one is made even for a zero
    // sweep.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweepDegrees) / 22.5)));
    double step = sweepDegrees / pieces;
    // The control point lies where the tangents at both ends of a piece meet, slightly outside the
    // ellipse: for 22.5 degrees, 1 / cos(11.25°), about 1.0196 radii.
    double reach = 1 / std::cos(step / 2 * std::numbers::pi / 180);
    for (int piece = 0; piece < pieces; ++piece) {
        double from = startDegrees + piece * step;
        append({Segment::Kind::Curve, at(from + step / 2, reach), at(from + step, 1)});
    }
}

void Graphics::changed() { owner_.contentChanged(); }

void Graphics::releaseBitmaps() {
    for (const auto& group : groups_) {
        if (group.fill.bitmap) group.fill.bitmap->removeUser(&owner_);
    }
}

}  // namespace runtime
