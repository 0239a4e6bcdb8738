/*
 * Supplies a format with every field set and lays one partly set format over another, which is how
 * TextField applies its changes.
 */
#include "runtime/display/TextFormat.h"

namespace runtime {

TextFormat TextFormat::defaults() {
    return {DEFAULT_FONT, 12.0, 0x000000u, false, false, TextFormatAlign::Left, 0.0, 0.0};
}

TextFormat TextFormat::mergedWith(const TextFormat& over) const {
    TextFormat merged = *this;
    if (over.font) merged.font = over.font;
    if (over.size) merged.size = over.size;
    if (over.color) merged.color = over.color;
    // Asks whether bold is set, not whether it is true, so a set false still turns bold off.
    if (over.bold) merged.bold = over.bold;
    if (over.italic) merged.italic = over.italic;
    if (over.align) merged.align = over.align;
    if (over.leftMargin) merged.leftMargin = over.leftMargin;
    if (over.rightMargin) merged.rightMargin = over.rightMargin;
    return merged;
}

}  // namespace runtime
