// Text laid out with pango: its extent, and painting it.
//
// The one place where text meets pango, for text fields and for the text of vector art alike, so that a
// text measures as it draws. Runtime-internal, main thread only: every layout shares one pango context.
// Sizes are pixels. Layout ignores hinting, so that the same text measures the same at every scale. Text
// that is not valid UTF-8 is laid out with a replacement character for each broken sequence, and lines
// break at carriage returns as well as line feeds, as the platform breaks them.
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
    struct Font {
        std::string family;
        double size = 0;
        bool bold = false;
        bool italic = false;
        // Added after every character, in pixels.
        double letterSpacing = 0;
    };

    // wrapWidth 0: lines break only at line breaks; otherwise words wrap at that width and lines align in it.
    TextLayout(const std::string& text, const Font& font, TextFormatAlign align = TextFormatAlign::Left,
               double wrapWidth = 0);
    // In the look of a text format, its unset fields taken from the display's defaults.
    TextLayout(const std::string& text, const TextFormat& format, double wrapWidth);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The widest line and the height of all lines; left is where the lines start from the layout's origin
    // (beyond 0 when lines align in a wrap width or among themselves).
    double left() const { return left_; }
    double width() const { return width_; }
    double height() const { return height_; }
    // Where the glyphs put ink, from the layout's origin; empty for text that shows nothing.
    const Rectangle& ink() const { return ink_; }
    // How far below the origin the first line's baseline lies.
    double baseline() const { return baseline_; }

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
    Rectangle ink_;
    double baseline_ = 0;
};

}  // namespace runtime
