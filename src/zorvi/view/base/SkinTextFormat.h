// The text format of a view's text as its skin gives it: font, colour, size times the screen's text ratio,
// weight and slant, centred.
#pragma once

#include <optional>
#include <string>

#include "runtime/display/TextFormat.h"

namespace zorvi::view::base {

class SkinTextFormat {
public:
    // colour is "0x" and six hexadecimal digits; no text, or one that is no number, gives black. No font
    // leaves the display's default.
    static runtime::TextFormat make(const std::optional<std::string>& font, const std::optional<std::string>& colour,
                                    double size, bool bold, bool italic);
    // The same with equal left and right margins in plain pixels.
    static runtime::TextFormat withMargins(runtime::TextFormat format, double margin);
};

}  // namespace zorvi::view::base
