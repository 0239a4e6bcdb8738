// How far a run of SVG text reaches from its pen position, laid out as librsvg lays it out.
//
// Runtime-internal, main thread only: it measures with the text layout of the display (TextLayout).
#pragma once

#include <string>

#include "runtime/render/TextLayout.h"

namespace runtime {

class TextExtent {
public:
    // A font with SVG's initial values.
    struct Font : TextLayout::Font {
        Font() : TextLayout::Font{.family = "Times New Roman", .size = 12} {}
    };

    // How far the pen moves along the baseline.
    double advance = 0;
    // Where the ink lies from the pen position: left and right along the baseline, above and below it.
    double inkLeft = 0;
    double inkRight = 0;
    double ascent = 0;
    double descent = 0;

    static TextExtent measure(const std::string& text, const Font& font);
};

}  // namespace runtime
