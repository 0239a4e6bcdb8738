/*
 * Builds a centred, unselectable text field from a skin's colour, size and style values.
 */
#include "game/SkinTextField.h"

#include "runtime/core/Value.h"
#include "zorvi/util/Screen.h"

namespace game {

runtime::TextFieldPtr SkinTextField::make(const std::optional<std::string>& color, double size, bool bold, bool italic) {
    auto field = std::make_shared<runtime::TextField>();
    runtime::TextFormat format;
    // The mask keeps the low 24 bits, red, green and blue: 0xFF336699 becomes 0x336699.
    format.color = runtime::Value(color.value_or("")).toUInt32() & 0xFFFFFF;
    format.size = size * zorvi::util::Screen::textRatio();
    format.bold = bold;
    format.italic = italic;
    format.align = runtime::TextFormatAlign::Center;
    // Set as the default format, so it applies to text given later.
    field->setDefaultTextFormat(format);
    field->setAutoSize(runtime::TextFieldAutoSize::Center);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    return field;
}

}  // namespace game
