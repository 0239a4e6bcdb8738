/*
 * Turns a run of drawing elements into boxes for hit tests and into SVG text that librsvg paints
 * on a cairo context. The measured geometry, the body text with its layer flag, and the renderer
 * for the last view box are made on demand and kept in mutable members. Painting leads from the
 * geometry to the padded bounds, then to a view box fitted to the context's matrix, and last to a
 * renderer for root tag plus body. The static functions take bounds and body as arguments and
 * touch no member.
 */
#include "runtime/movie/ArtRun.h"

#include <atomic>
#include <limits>
#include <charconv>
#include <cctype>
#include <cmath>
#include <string_view>

#include "runtime/core/Trace.h"
#include "runtime/movie/MovieDocument.h"
#include "runtime/movie/SvgNamespaces.h"
#include "runtime/movie/SvgRenderer.h"
#include "runtime/movie/SvgValues.h"
#include "runtime/movie/SvgWriter.h"

namespace runtime {

namespace {

// Room around the measured drawing, in the symbol's units, for antialiasing and miter joins.
constexpr double PAINT_MARGIN = 4;

// Starts at 1, so 0 is not handed out as the first id; atomic, so that runs built on different
// threads still get different ids.
std::atomic<std::uint64_t> nextId{1};

// to_chars ignores the locale, so the decimal separator stays a point, as SVG needs, and the text
// reads back as the same double.
std::string numberText(double value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool isNameCharacter(char character) {
    // The cast matters: isalnum is undefined for negative values, which the bytes of UTF-8 text
    // are where char is signed.
    return std::isalnum(static_cast<unsigned char>(character)) != 0 || character == '-' || character == '_' || character == ':' ||
           character == '.';
}

// Whether an SVG text sets a property that makes librsvg draw off screen, as an attribute or in CSS. Text
// that only reads like one (in a <text>) counts too: such art is merely rasterised upright.
bool setsLayers(std::string_view svg) {
    struct Property {
        std::string_view name;
        // The value that draws no layer; none for opacity, which draws none from 1 up.
        std::string_view plain;
    };
    constexpr Property PROPERTIES[] = {{"mask", "none"}, {"filter", "none"}, {"opacity", ""}, {"mix-blend-mode", "normal"}, {"isolation", "auto"}};
    for (const Property& property : PROPERTIES) {
        for (std::size_t at = svg.find(property.name); at != std::string_view::npos; at = svg.find(property.name, at + 1)) {
            if (at > 0 && isNameCharacter(svg[at - 1])) continue;
            const std::size_t next = svg.find_first_not_of(" \t\r\n", at + property.name.size());
            if (next == std::string_view::npos || (svg[next] != '=' && svg[next] != ':')) continue;
            const std::size_t start = svg.find_first_not_of(" \t\r\n\"'", next + 1);
            if (start == std::string_view::npos) return true;
            std::string_view value = svg.substr(start, svg.find_first_of(" \t\r\n\"';}!", start) - start);
            if (!property.plain.empty()) {
                if (value != property.plain) return true;
                continue;
            }
            // Opacity: a layer below 1.
            const bool percent = !value.empty() && value.back() == '%';
            if (percent) value.remove_suffix(1);
            // For opacity 50% this compares 50 / 100 with 1 and reports a layer, while 100%
            // passes. A value that gives no number counts as a layer too.
            const std::optional<double> opacity = SvgValues::wholeNumber(value);
            if (!opacity || *opacity / (percent ? 100 : 1) < 1) return true;
        }
    }
    return false;
}

Matrix matrixOf(cairo_t* context) {
    cairo_matrix_t matrix;
    cairo_get_matrix(context, &matrix);
    return {matrix.xx, matrix.yx, matrix.xy, matrix.yy, matrix.x0, matrix.y0};
}

}  // namespace

// The document is kept by reference and must outlive the run. Nothing is measured or written yet.
ArtRun::ArtRun(const MovieDocument& document, const pugi::xml_node& symbol, std::vector<Item> items)
    : document_(document), symbol_(symbol), items_(std::move(items)), id_(nextId++) {}

// Defined here because unique_ptr needs the complete SvgRenderer to delete it, and the header just
// declares that class.
ArtRun::~ArtRun() = default;

Rectangle ArtRun::bounds() const { return geometry().bounds; }

Rectangle ArtRun::paintedBounds() const {
    const Rectangle drawn = bounds();
    // Without this an empty drawing would become a box made of margins.
    if (drawn.isEmpty()) return {};
    // Whole units: librsvg draws masks and groups off screen on a grid that starts at the view box.
    const double left = std::floor(drawn.x - PAINT_MARGIN), top = std::floor(drawn.y - PAINT_MARGIN);
    // The far edges round outward before the corner is subtracted, so the size is whole too: x 1.5
    // and width 10 give left -3 and right 16, a width of 19.
    return {left, top, std::ceil(drawn.right() + PAINT_MARGIN) - left, std::ceil(drawn.bottom() + PAINT_MARGIN) - top};
}

bool ArtRun::contains(Point point) const {
    const Geometry& measured = geometry();
    // A quick rejection first; a point in the gap between two boxes passes it and fails in the
    // loop.
    if (!measured.bounds.contains(point)) return false;
    for (const Rectangle& box : measured.boxes) {
        if (box.contains(point)) return true;
    }
    return false;
}

void ArtRun::measure(std::size_t& budget) const {
    // A second call takes nothing from the budget. The result is assigned last, so a measurement
    // that throws leaves the run unmeasured.
    if (geometry_) return;
    ArtGeometry measure(document_.elements(), &budget);
    const ArtGeometry::Style symbolStyle = ArtGeometry::Style{}.derived(symbol_);
    for (const Item& item : items_) {
        // Each item starts again from the symbol's style, so one group's settings do not leak into
        // the next item.
        ArtGeometry::Style style = symbolStyle;
        Matrix toSymbol;
        if (item.frameGroup) {
            style = style.derived(item.frameGroup);
            toSymbol = SvgValues::transformOf(item.frameGroup);
        }
        measure.add(item.element, toSymbol, style, item.carriesFrames);
    }
    geometry_ = Geometry{measure.boxes(), measure.bounds()};
}

const ArtRun::Geometry& ArtRun::geometry() const {
    if (!geometry_) {
        // No limit applies here, so a caller that wants one must call measure() with its budget
        // first; the kept result then serves this call.
        std::size_t unbounded = std::numeric_limits<std::size_t>::max();
        measure(unbounded);
    }
    return *geometry_;
}

const std::shared_ptr<const std::string>& ArtRun::body() const {
    if (body_) return body_;
    SvgWriter writer;
    std::vector<pugi::xml_node> drawn;
    for (const Item& item : items_) drawn.push_back(item.element);
    document_.writeSharedPaint(writer, drawn);
    // The symbol's own presentation attributes reach its drawing, as they would through a <use>.
    writer.open("g", symbol_, {"id", "viewBox", "preserveAspectRatio", "x", "y", "width", "height", "refX", "refY", "transform", "overflow",
                               "display", "data-frames", "data-stop", "data-frame-rate"});
    pugi::xml_node openGroup;
    for (const Item& item : items_) {
        // Neighbouring items of one group share a single g element, and the paint order is kept:
        // groups A, A, none, B give one g around two elements, a bare element, then a g for B.
        if (item.frameGroup != openGroup) {
            if (openGroup) writer.close("g");
            if (item.frameGroup) writer.open("g", item.frameGroup, {"id", "display", "data-frame"});
            openGroup = item.frameGroup;
        }
        if (item.carriesFrames) {
            writer.element(item.element, {"display", "data-frame"});
        } else {
            writer.element(item.element);
        }
    }
    if (openGroup) writer.close("g");
    writer.close("g");
    // Closes the root whose start tag document() puts in front, which lets one body serve
    // different view boxes.
    writer.close("svg");
    body_ = std::make_shared<const std::string>(writer.text());
    layered_ = setsLayers(*body_);
    return body_;
}

bool ArtRun::drawsThroughLayers() const {
    // The flag holds its initial false until the body is made, so this call must come first.
    body();
    return layered_;
}

void ArtRun::paint(cairo_t* context) const {
    const Rectangle viewBox = viewBoxFor(paintedBounds(), matrixOf(context));
    // A turned or skewed matrix leaves the view box unchanged, so the renderer is reused; a new
    // scale or a shift by part of a pixel can change the box and force a new one.
    if (!renderer_ || !(rendererViewBox_ == viewBox)) {
        renderer_ = std::make_unique<SvgRenderer>(document(viewBox, *body()), viewBox);
        rendererViewBox_ = viewBox;
    }
    if (auto fault = renderer_->paint(context)) traceFault(*fault);
}

void ArtRun::traceFault(const std::string& fault) const {
    // The flag is shared by paint() and outside callers, so the first fault silences later ones,
    // even different ones.
    if (faultTraced_) return;
    faultTraced_ = true;
    Trace::write(document_.fileName() + ": symbol \"" + symbol_.attribute("id").value() + "\": a picture could not be drawn and is left out (" +
                 fault + ")");
}

Rectangle ArtRun::viewBoxFor(const Rectangle& paintedBounds, const Matrix& toDevice) {
    const Rectangle& box = paintedBounds;
    // With cross terms a corner's device x depends on its y as well, so the axes cannot be aligned
    // separately. A zero scale would be a divisor below.
    if (box.isEmpty() || toDevice.b != 0 || toDevice.c != 0 || toDevice.a == 0 || toDevice.d == 0) return box;
    // The corner moves back (or forth, when mirrored) to the nearest whole pixel that keeps the box inside.
    auto aligned = [](double at, double scale, double offset) {
        const double device = scale * at + offset;
        // With scale 2 and offset 0.5, -3 lands on -5.5, is floored to -6 and maps back to -3.25.
        // With scale -2 it lands on 6.5, is raised to 7 and also gives -3.25.
        return ((scale > 0 ? std::floor(device) : std::ceil(device)) - offset) / scale;
    };
    const double left = aligned(box.x, toDevice.a, toDevice.tx), top = aligned(box.y, toDevice.d, toDevice.ty);
    // The right and bottom edges stay put, so the size grows by what the corner moved.
    return {left, top, box.right() - left, box.bottom() - top};
}

std::string ArtRun::document(const Rectangle& viewBox, const std::string& body) {
    SvgWriter root;
    root.open("svg", {{"xmlns", std::string(SvgNamespaces::SVG)},
                      {"xmlns:xlink", std::string(SvgNamespaces::XLINK)},
                      {"width", numberText(viewBox.width)},
                      {"height", numberText(viewBox.height)},
                      {"viewBox", numberText(viewBox.x) + " " + numberText(viewBox.y) + " " + numberText(viewBox.width) + " " +
                                      numberText(viewBox.height)}});
    return root.text() + body;
}

std::optional<std::string> ArtRun::paint(cairo_t* context, const Rectangle& paintedBounds, const std::string& body) {
    const Rectangle viewBox = viewBoxFor(paintedBounds, matrixOf(context));
    // The renderer lives for this call alone, so calls on different threads share none through
    // here.
    return SvgRenderer(document(viewBox, body), viewBox).paint(context);
}

}  // namespace runtime
