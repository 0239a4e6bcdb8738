// The texts of the views as their skin gives them: the format (font, colour, size times the screen's text
// ratio, weight and slant, centred), and the field laid out on one line or wrapped in a box.
#pragma once

#include <optional>
#include <string>

#include "runtime/display/TextField.h"
#include "runtime/display/TextFormat.h"

namespace zorvi::view::base {

class SkinText {
public:
    // colour is "0x" and six hexadecimal digits; no text, or one that is no number, gives black. No font
    // leaves the display's default.
    static runtime::TextFormat format(const std::optional<std::string>& font, const std::optional<std::string>& colour,
                                      double size, bool bold, bool italic);
    // The same with equal left and right margins in plain pixels.
    static runtime::TextFormat withMargins(runtime::TextFormat format, double margin);

    // One line in the format, shrunk about the middle of a box of the width that starts at its container's
    // left edge; it keeps that middle whatever text it is given.
    static void layOutLine(runtime::TextField& field, const runtime::TextFormat& format, double width);
    // Words wrapped over as many lines as the text needs, in a box of the width from left.
    static void layOutWrapped(runtime::TextField& field, const runtime::TextFormat& format, double left, double width);
};

}  // namespace zorvi::view::base
