/*
 * Feeds the shape described by SVG path data into a bounds builder, as points and cubic curves.
 * The scanner hands out command letters, numbers and arc flags from one moving position, and the
 * tracing loop turns them into absolute coordinates. Quadratic curves are raised to cubics and
 * arcs are cut into cubics, so the builder meets just those two forms. The loop carries the
 * current point, the subpath start and the last control point from command to command. Data that
 * fails to read ends the trace quietly, and what was added before stays in the outline.
 */
#include "runtime/movie/PathData.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

#include "runtime/movie/BoundsBuilder.h"

namespace runtime {

namespace {

// Reads tokens strictly left to right. Each reader first skips blanks and commas, and a failed
// read yields none instead of throwing. It views the text without owning it, so the text must
// outlive the scanner.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    void skipSeparators() {
        while (position_ < text_.size() && (isBlank(text_[position_]) || text_[position_] == ',')) ++position_;
    }
    bool atEnd() {
        skipSeparators();
        return position_ >= text_.size();
    }
    // Returns the letter with its case kept, since the case decides between relative and absolute
    // coordinates. "e" and "E" are refused because they belong to exponents, not commands.
    std::optional<char> command() {
        skipSeparators();
        if (position_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[position_])) && text_[position_] != 'e' &&
            text_[position_] != 'E') {
            return text_[position_++];
        }
        return std::nullopt;
    }
    // Only peeks at the character after any separators, so a lone "-" passes here and then fails
    // in number().
    bool nextIsNumber() {
        skipSeparators();
        if (position_ >= text_.size()) return false;
        const char next = text_[position_];
        return std::isdigit(static_cast<unsigned char>(next)) || next == '-' || next == '+' || next == '.';
    }
    std::optional<double> number() {
        skipSeparators();
        // std::from_chars accepts a leading minus but no plus, so the plus is stepped over first.
        if (position_ < text_.size() && text_[position_] == '+') ++position_;
        double value = 0;
        const char* begin = text_.data() + position_;
        // Takes the longest text that forms a number, so "10-5" gives 10 and then -5, and "1.5.5"
        // gives 1.5 and then .5.
        auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), value);
        // std::from_chars also accepts "inf" and "nan", which would spoil the bounds; the finite
        // check turns them away.
        if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
        position_ += static_cast<std::size_t>(end - begin);
        return value;
    }
    // Arc flags are single digits that need no separator ("a5 5 0 011 1").
    std::optional<bool> flag() {
        skipSeparators();
        if (position_ < text_.size() && (text_[position_] == '0' || text_[position_] == '1')) return text_[position_++] == '1';
        return std::nullopt;
    }

private:
    static bool isBlank(char character) { return character == ' ' || character == '\t' || character == '\n' || character == '\r'; }

    std::string_view text_;
    std::size_t position_ = 0;
};

// Mirrors a control point through the current point for the smooth commands: (8, 2) about (10, 0)
// gives (12, -2).
Point reflected(Point control, Point about) { return {2 * about.x - control.x, 2 * about.y - control.y}; }

}  // namespace

void PathData::trace(std::string_view data, BoundsBuilder& outline) {
    Scanner scanner(data);
    Point current, start, lastControl;
    // The kind of the last segment read. It tells whether lastControl may be reflected: only
    // cubics feed S, and only quadratics feed T.
    char previous = 0;
    std::optional<char> command = scanner.command();
    while (command) {
        const char letter = *command;
        const bool relative = std::islower(static_cast<unsigned char>(letter)) != 0;
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        auto point = [&](double x, double y) { return relative ? Point{current.x + x, current.y + y} : Point{x, y}; };
        bool first = true;
        // A command repeats while numbers follow it; Z takes none.
        do {
            if (kind == 'Z') {
                current = start;
                outline.addPoint(current);
                previous = 'Z';
                break;
            }
            if (kind == 'M' || kind == 'L' || kind == 'T') {
                // Each read happens only if the one before it succeeded, so testing the last value
                // proves them all. The longer commands below chain in the same way.
                auto x = scanner.number(), y = x ? scanner.number() : std::nullopt;
                if (!y) return;
                Point to = point(*x, *y);
                if (kind == 'T') {
                    Point control = (previous == 'Q' || previous == 'T') ? reflected(lastControl, current) : current;
                    // A quadratic equals the cubic whose controls lie two thirds of the way from
                    // each end to its single control. With ends at 0 and 30 and the control at 15,
                    // they fall at 10 and 20.
                    outline.addCubic(current, {current.x + 2.0 / 3 * (control.x - current.x), current.y + 2.0 / 3 * (control.y - current.y)},
                                     {to.x + 2.0 / 3 * (control.x - to.x), to.y + 2.0 / 3 * (control.y - to.y)}, to);
                    // Kept even when it was just the current point, so that a run of T commands
                    // goes on reflecting from it.
                    lastControl = control;
                } else {
                    outline.addPoint(to);
                }
                // Only the first pair after a move opens the subpath: in "M0 0 10 0 10 10Z" the Z
                // returns to 0 0.
                if (kind == 'M' && first) start = to;
                current = to;
                // Numbers after a move are lines.
                previous = (kind == 'M') ? 'L' : kind;
            } else if (kind == 'H' || kind == 'V') {
                auto value = scanner.number();
                if (!value) return;
                if (kind == 'H') current.x = relative ? current.x + *value : *value;
                else current.y = relative ? current.y + *value : *value;
                outline.addPoint(current);
                previous = kind;
            } else if (kind == 'C' || kind == 'S') {
                // Without a cubic just before, S takes the current point as its first control. For
                // C this value is replaced below.
                Point control1 = (previous == 'C' || previous == 'S') ? reflected(lastControl, current) : current;
                if (kind == 'C') {
                    auto x1 = scanner.number(), y1 = x1 ? scanner.number() : std::nullopt;
                    if (!y1) return;
                    control1 = point(*x1, *y1);
                }
                auto x2 = scanner.number(), y2 = x2 ? scanner.number() : std::nullopt;
                auto x = y2 ? scanner.number() : std::nullopt, y = x ? scanner.number() : std::nullopt;
                if (!y) return;
                Point control2 = point(*x2, *y2), to = point(*x, *y);
                outline.addCubic(current, control1, control2, to);
                lastControl = control2;
                current = to;
                previous = kind;
            } else if (kind == 'Q') {
                auto x1 = scanner.number(), y1 = x1 ? scanner.number() : std::nullopt;
                auto x = y1 ? scanner.number() : std::nullopt, y = x ? scanner.number() : std::nullopt;
                if (!y) return;
                Point control = point(*x1, *y1), to = point(*x, *y);
                outline.addCubic(current, {current.x + 2.0 / 3 * (control.x - current.x), current.y + 2.0 / 3 * (control.y - current.y)},
                                 {to.x + 2.0 / 3 * (control.x - to.x), to.y + 2.0 / 3 * (control.y - to.y)}, to);
                lastControl = control;
                current = to;
                previous = 'Q';
            } else if (kind == 'A') {
                auto radiusX = scanner.number(), radiusY = radiusX ? scanner.number() : std::nullopt;
                auto turn = radiusY ? scanner.number() : std::nullopt;
                // Flags need their own reader, since number() would take "011" as one number, 11.
                auto largeArc = turn ? scanner.flag() : std::nullopt, sweep = largeArc ? scanner.flag() : std::nullopt;
                auto x = sweep ? scanner.number() : std::nullopt, y = x ? scanner.number() : std::nullopt;
                if (!y) return;
                Point to = point(*x, *y);
                traceArc(outline, current.x, current.y, *radiusX, *radiusY, *turn, *largeArc, *sweep, to.x, to.y);
                // Continues from the end point as written, not from the computed curve end, so
                // rounding does not build up along the path.
                current = to;
                previous = 'A';
            } else {
                return;
            }
            first = false;
        } while (scanner.nextIsNumber());
        if (scanner.atEnd()) return;
        command = scanner.command();
    }
}

// Endpoint to centre parameters as the SVG implementation notes give them, then quarter turns at most per curve.
void PathData::traceArc(BoundsBuilder& outline, double x0, double y0, double radiusX, double radiusY, double rotationDegrees,
                        bool largeArc, bool sweep, double x, double y) {
    radiusX = std::abs(radiusX);
    radiusY = std::abs(radiusY);
    // Equal end points draw nothing, and would make the centre formula below divide by zero.
    if ((x0 == x && y0 == y)) return;
    if (radiusX == 0 || radiusY == 0) {
        outline.addPoint({x, y});
        return;
    }
    const double phi = rotationDegrees * std::numbers::pi / 180;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx = (x0 - x) / 2, dy = (y0 - y) / 2;
    // Half the chord, turned into the frame of the ellipse's own axes.
    const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
    const double lambda = (x1 * x1) / (radiusX * radiusX) + (y1 * y1) / (radiusY * radiusY);
    // Radii too short to span the chord grow by the same ratio. From (0, 0) to (20, 0) with radii
    // 5, lambda is 100 / 25 = 4, so both become 10 and the centre falls on the chord's middle.
    if (lambda > 1) {
        radiusX *= std::sqrt(lambda);
        radiusY *= std::sqrt(lambda);
    }
    const double rx2 = radiusX * radiusX, ry2 = radiusY * radiusY;
    double factor = (rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1) / (rx2 * y1 * y1 + ry2 * x1 * x1);
    // Rounding can push the value just below zero when the radii barely fit, hence the clamp. The
    // sign picks one of the two possible centres: negative when both flags agree.
    factor = std::sqrt(std::max(0.0, factor)) * (largeArc == sweep ? -1 : 1);
    const double cx1 = factor * radiusX * y1 / radiusY, cy1 = -factor * radiusY * x1 / radiusX;
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (x0 + x) / 2, cy = sinPhi * cx1 + cosPhi * cy1 + (y0 + y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta = angle(1, 0, (x1 - cx1) / radiusX, (y1 - cy1) / radiusY);
    // The signed angle comes out within half a turn either way; the next lines move it by a full
    // turn where its sign disagrees with the sweep flag. With sweep set, -90 degrees becomes 270,
    // drawn in three pieces.
    double delta = angle((x1 - cx1) / radiusX, (y1 - cy1) / radiusY, (-x1 - cx1) / radiusX, (-y1 - cy1) / radiusY);
    if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
    if (sweep && delta < 0) delta += 2 * std::numbers::pi;

    // The small allowance stops rounding from adding a piece to an exact multiple of a quarter
    // turn, and the minimum of one keeps the division below valid.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    const double step = delta / pieces;
    // Length of the control handles as a share of the tangent, about 0.5523 for a quarter turn. It
    // takes the sign of the step, so handles point along the direction of travel.
    const double handle = 4.0 / 3 * std::tan(step / 4);
    auto onEllipse = [&](double t) {
        return Point{cx + radiusX * std::cos(t) * cosPhi - radiusY * std::sin(t) * sinPhi,
                     cy + radiusX * std::cos(t) * sinPhi + radiusY * std::sin(t) * cosPhi};
    };
    // The derivative of onEllipse by its angle; the two must change together.
    auto tangent = [&](double t) {
        return Point{-radiusX * std::sin(t) * cosPhi - radiusY * std::cos(t) * sinPhi,
                     -radiusX * std::sin(t) * sinPhi + radiusY * std::cos(t) * cosPhi};
    };
    for (int index = 0; index < pieces; ++index) {
        const double t0 = theta + index * step, t1 = t0 + step;
        const Point from = onEllipse(t0), to = onEllipse(t1), d0 = tangent(t0), d1 = tangent(t1);
        outline.addCubic(from, {from.x + handle * d0.x, from.y + handle * d0.y}, {to.x - handle * d1.x, to.y - handle * d1.y}, to);
    }
}

}  // namespace runtime
