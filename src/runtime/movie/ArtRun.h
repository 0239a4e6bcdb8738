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

    // What the drawing covers, in the symbol's space.
    Rectangle bounds() const;
    // Where it may put pixels: the bounds with room for antialiasing and stroke joins.
    Rectangle paintedBounds() const;
    // Whether the point falls in the box of one of the drawn elements.
    bool contains(Point point) const;

    // The view box to draw the picture with under a transform to device pixels: its painted bounds, widened
    // so that an unturned transform puts its corner on a whole pixel, where librsvg's off-screen layers
    // (masks, groups with opacity) then line up with the pixels.
    Rectangle viewBoxFor(const Matrix& toDevice) const;
    // A standalone SVG document of the picture with that view box, with the shared paint it refers to.
    std::string svg(const Rectangle& viewBox) const;
    // Draws the picture with the context's transform; main thread.
    void paint(cairo_t* context) const;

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
    // The document without its root element's start tag.
    mutable std::optional<std::string> body_;
    // For the view box drawn last.
    mutable std::unique_ptr<SvgRenderer> renderer_;
    mutable Rectangle rendererViewBox_;
};

}  // namespace runtime
