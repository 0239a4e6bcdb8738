/*
 * Measures one run of text with TextLayout and restates its ink box relative to the pen position
 * and baseline.
 */
#include "runtime/movie/TextExtent.h"

namespace runtime {

TextExtent TextExtent::measure(const std::string& text, const Font& font) {
    TextExtent extent;
    // The negated test also catches a NaN size; the extent then stays all zeros.
    if (text.empty() || !(font.size > 0)) return extent;
    const TextLayout layout(text, font);
    extent.advance = layout.width();
    const Rectangle& ink = layout.ink();
    if (!ink.isEmpty()) {
        extent.inkLeft = ink.left();
        extent.inkRight = ink.right();
        // With y downwards, baseline 20 and ink from 8 to 23 give ascent 12 and descent 3.
        extent.ascent = layout.baseline() - ink.top();
        extent.descent = ink.bottom() - layout.baseline();
    }
    return extent;
}

}  // namespace runtime
