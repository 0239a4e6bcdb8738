// One picture of a symbol: a run of plain drawing between its instances on a frame, shared by every
// instance of the symbol and drawn with librsvg.
//
// Its geometry and SVG text are made on first use, on the main thread. Runtime-internal.
#pragma once

#include <pugixml.hpp>

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Matrix.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"
#include "runtime/movie/ArtGeometry.h"

namespace runtime {

class MovieDocument;
class SvgRenderer;

class ArtRun {
public:
    // One drawing element of the run, with the frame group it stands in (none for a direct child of the
    // symbol) and whether it carries a frame range itself.
    struct Item {
        pugi::xml_node element;
        pugi::xml_node frameGroup;
        bool carriesFrames = false;
    };

    ArtRun(const MovieDocument& document, const pugi::xml_node& symbol, std::vector<Item> items);
    ~ArtRun();
    ArtRun(const ArtRun&) = delete;
    ArtRun& operator=(const ArtRun&) = delete;

    // Unique for the whole run of the program: rasters of the picture are cached under it.
    std::uint64_t id() const { return id_; }

    // Measures the drawing once, taking from the budget as ArtGeometry says; main thread.
    void measure(std::size_t& budget) const;
    // What the drawing covers, in the symbol's space.
    Rectangle bounds() const;
    // Where it may put pixels: the bounds with room for antialiasing and stroke joins.
    Rectangle paintedBounds() const;
    // Whether the point falls in the box of one of the drawn elements.
    bool contains(Point point) const;

    // The picture's drawing with the shared paint it refers to: a standalone SVG document but for the
    // root element's start tag, made once, on the main thread.
    const std::shared_ptr<const std::string>& body() const;
    // Whether librsvg draws the picture through off-screen layers (masks, filters, opacity, blend modes,
    // isolation), which it draws wrongly or brings the program down with under a turned, skewed or
    // mirrored transform. Read from the body, style sheets and all, when it is made; main thread.
    bool drawsThroughLayers() const;
    // Draws the picture with the context's transform; main thread. A picture that librsvg cannot draw
    // is left out, and traced the first time.
    void paint(cairo_t* context) const;
    // Traces, the first time only, that the picture could not be drawn for the given fault; main thread.
    void traceFault(const std::string& fault) const;

    // The view box to draw a picture with under a transform to device pixels: its painted bounds, widened
    // so that an unturned transform puts the corner on a whole pixel, where librsvg's off-screen layers
    // (masks, groups with opacity) then line up with the pixels.
    static Rectangle viewBoxFor(const Rectangle& paintedBounds, const Matrix& toDevice);
    // The whole SVG document of a body with that view box.
    static std::string document(const Rectangle& viewBox, const std::string& body);
    // Draws a body with the context's transform, on any thread; returns librsvg's fault when it could not.
    static std::optional<std::string> paint(cairo_t* context, const Rectangle& paintedBounds, const std::string& body);

private:
    struct Geometry {
        std::vector<Rectangle> boxes;
        Rectangle bounds;
    };
    const Geometry& geometry() const;

    const MovieDocument& document_;
    pugi::xml_node symbol_;
    std::vector<Item> items_;
    std::uint64_t id_;
    mutable std::optional<Geometry> geometry_;
    mutable std::shared_ptr<const std::string> body_;
    mutable bool layered_ = false;
    // For the view box drawn last.
    mutable std::unique_ptr<SvgRenderer> renderer_;
    mutable Rectangle rendererViewBox_;
    mutable bool faultTraced_ = false;
};

}  // namespace runtime
