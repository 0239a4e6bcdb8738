// What a piece of SVG drawing covers, measured from the document's own geometry: one box per drawn
// element (its outline transformed exactly, a stroke adding half its width, cut by its clip path or
// mask) and the bounds of them all. Text is measured with pango.
//
// The boxes stand for the drawing in hit tests; a miter spike beyond half the stroke width is left out.
// Runtime-internal, main thread only.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/display/Matrix.h"
#include "runtime/display/Rectangle.h"
#include "runtime/movie/TextExtent.h"

namespace runtime {

class BoundsBuilder;

using ElementsById = std::unordered_map<std::string_view, pugi::xml_node>;

class ArtGeometry {
public:
    // The inherited properties that decide what an element covers.
    struct Style {
        bool filled = true;
        bool stroked = false;
        double strokeWidth = 1;
        bool hidden = false;
        TextExtent::Font font;
        enum class Anchor { Start, Middle, End } anchor = Anchor::Start;

        // This style with what element sets itself.
        Style derived(const pugi::xml_node& element) const;
    };

    // With a budget, each element measured (every use of shared drawing counting again) takes one from it,
    // and measuring past its end is a FormatError.
    explicit ArtGeometry(const ElementsById& elements, std::size_t* budget = nullptr) : elements_(elements), budget_(budget) {}

    // Adds element and what it holds, drawn into the art's space by toArt. A frame's child is shown on its
    // frames whatever its display says.
    void add(const pugi::xml_node& element, const Matrix& toArt, const Style& inherited, bool frameChild = false);

    const std::vector<Rectangle>& boxes() const { return boxes_; }
    Rectangle bounds() const;

private:
    void addElement(const pugi::xml_node& element, const Matrix& toArt, const Style& style);
    void addChildren(const pugi::xml_node& element, const Matrix& toArt, const Style& style);
    void addUse(const pugi::xml_node& use, const Matrix& toArt, const Style& style);
    void addText(const pugi::xml_node& text, const Matrix& toArt, const Style& style);
    // Traces the outline of a basic shape or path; false for elements that draw no outline.
    static bool traceShape(const pugi::xml_node& element, std::string_view name, BoundsBuilder& outline);
    void addOutline(const BoundsBuilder& outline, const Matrix& toArt, const Style& style);
    // The area that the element's clip path and mask let through, in the art's space; none: no limit.
    bool limitOf(const pugi::xml_node& element, const Matrix& toArt, Rectangle& limit);
    const pugi::xml_node* referenced(std::string_view id) const;

    const ElementsById& elements_;
    std::size_t* budget_;
    std::vector<Rectangle> boxes_;
    // The references being followed, against loops of <use> and clip paths.
    std::vector<const void*> following_;
};

}  // namespace runtime
