// A text field as a skin describes one: colour (a "0x" hexadecimal text), size in design pixels scaled by
// the screen's text ratio, bold and italic; centred, sizing itself around its centre, and no touch target.
// The skin's font names are not read: the field's default font is used.
#pragma once

#include <optional>
#include <string>

#include "runtime/display/TextField.h"

namespace game {

class SkinTextField {
public:
    static runtime::TextFieldPtr make(const std::optional<std::string>& color, double size, bool bold, bool italic);
};

}  // namespace game
