// Text laid out with pango in one format: its extent, and painting it.
//
// Sizes are pixels. Layout ignores hinting, so that the same text measures the same at every scale.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/TextFormat.h"

namespace runtime {

class Canvas;

class TextLayout {
public:
    // wrapWidth 0: lines break only at line breaks; otherwise words wrap at that width and lines align in it.
    TextLayout(const std::string& text, const TextFormat& format, double wrapWidth);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The widest line and the height of all lines; left is where the lines start from the layout's origin
    // (beyond 0 when lines align in a wrap width or among themselves).
    double left() const { return left_; }
    double width() const { return width_; }
    double height() const { return height_; }
    // Paints the text with the layout's origin at origin.
    void paint(Canvas& canvas, Point origin, std::uint32_t color) const;
    // Keeps the painting of the canvas inside the rectangle.
    static void clip(Canvas& canvas, const Rectangle& rectangle);

private:
    struct Pango;
    std::unique_ptr<Pango> pango_;
    double left_ = 0;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace runtime
