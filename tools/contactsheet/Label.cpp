/*
 * Draws a translucent plate to the measured size of bold white text and lays the text over it.
 */
#include "Label.h"

#include "runtime/display/TextField.h"

namespace contactsheet {

std::shared_ptr<runtime::Sprite> makeLabel(const std::string& text, std::uint32_t plateColor, double size) {
    auto label = std::make_shared<runtime::Sprite>();
    auto field = std::make_shared<runtime::TextField>();
    runtime::TextFormat format;
    format.size = size;
    format.bold = true;
    format.color = 0xFFFFFF;
    field->setDefaultTextFormat(format);
    // Makes the field fit its text, so the plate can take its width and height; both are therefore
    // read after setText.
    field->setAutoSize(runtime::TextFieldAutoSize::Left);
    field->setText(text);
    label->graphics().beginFill(plateColor, 0.85);
    label->graphics().drawRect(0, 0, field->width(), field->height());
    label->graphics().endFill();
    label->addChild(field);
    return label;
}

}  // namespace contactsheet
