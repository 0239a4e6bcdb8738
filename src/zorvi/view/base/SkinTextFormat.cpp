/*
 * Makes a centred text format from the skin's settings, scaling the size to the screen, and can
 * derive a copy with side margins.
 */
#include "zorvi/view/base/SkinTextFormat.h"

#include <cmath>

#include "runtime/core/Value.h"
#include "zorvi/util/Screen.h"

namespace zorvi::view::base {

runtime::TextFormat SkinTextFormat::make(const std::optional<std::string>& font, const std::optional<std::string>& colour,
                                         double size, bool bold, bool italic) {
    const double number = colour ? runtime::Value::textToNumber(*colour) : 0;
    const std::uint32_t rgb = std::isfinite(number) ? runtime::Value(number).toUInt32() & 0xFFFFFFu : 0;
    return {.font = font,
            .size = size * util::Screen::textRatio(),
            .color = rgb,
            .bold = bold,
            .italic = italic,
            .align = runtime::TextFormatAlign::Center};
}

runtime::TextFormat SkinTextFormat::withMargins(runtime::TextFormat format, double margin) {
    format.leftMargin = margin;
    format.rightMargin = margin;
    return format;
}

}  // namespace zorvi::view::base
