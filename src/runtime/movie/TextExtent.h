// How far a run of SVG text reaches from its pen position, laid out with pango as librsvg lays it out.
//
// Runtime-internal, main thread only: it shares one pango context.
#pragma once

#include <string>

namespace runtime {

class TextExtent {
public:
    struct Font {
        std::string family = "Times New Roman";
        double size = 12;
        bool bold = false;
        bool italic = false;
        double letterSpacing = 0;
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
