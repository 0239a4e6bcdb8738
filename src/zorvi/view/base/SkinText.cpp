/*
 * Turns the skin's text settings into a format and applies it to a field, together with the width
 * and wrapping that decide how the field grows.
 */
#include "zorvi/view/base/SkinText.h"

#include <cmath>

#include "runtime/core/Value.h"
#include "zorvi/util/Screen.h"

namespace zorvi::view::base {

namespace {

// The default format serves text set later, the other call the text already in the field; both are
// needed as labels change after layout.
void applyFormat(runtime::TextField& field, const runtime::TextFormat& format) {
    field.setDefaultTextFormat(format);
    field.setTextFormat(format);
}

}  // namespace

runtime::TextFormat SkinText::format(const std::optional<std::string>& font, const std::optional<std::string>& colour,
                                     double size, bool bold, bool italic) {
    const double number = colour ? runtime::Value::textToNumber(*colour) : 0;
    // "0xFF8800" becomes 16746496. The finite check turns unreadable text into black, and the mask
    // drops everything above the lowest 24 bits.
    const std::uint32_t rgb = std::isfinite(number) ? runtime::Value(number).toUInt32() & 0xFFFFFFu : 0;
    return {.font = font,
            .size = size * util::Screen::textRatio(),
            .color = rgb,
            .bold = bold,
            .italic = italic,
            .align = runtime::TextFormatAlign::Center};
}

// The format is taken by value, so the caller's own stays without margins.
runtime::TextFormat SkinText::withMargins(runtime::TextFormat format, double margin) {
    format.leftMargin = margin;
    format.rightMargin = margin;
    return format;
}

void SkinText::layOutLine(runtime::TextField& field, const runtime::TextFormat& format, double width) {
    applyFormat(field, format);
    field.setWordWrap(false);
    field.setAutoSize(runtime::TextFieldAutoSize::Center);
    // The field shrinks about the middle of the box it is given, so the box starts at the left edge.
    field.setX(0);
    field.setWidth(width);
}

void SkinText::layOutWrapped(runtime::TextField& field, const runtime::TextFormat& format, double left, double width) {
    applyFormat(field, format);
    field.setX(left);
    field.setWidth(width);
    // Wrapping holds the width fixed, which leaves the height to follow the number of lines.
    field.setWordWrap(true);
    field.setMultiline(true);
    field.setAutoSize(runtime::TextFieldAutoSize::Center);
}

}  // namespace zorvi::view::base
