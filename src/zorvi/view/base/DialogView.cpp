/*
 * Turns the skin's dialogue values into a size and text format for the shared dimmed box, and
 * hands it each line to show. Hiding a line only empties the text, so the box itself stays.
 */
#include "zorvi/view/base/DialogView.h"

#include "zorvi/view/base/SkinText.h"

namespace zorvi::view::base {

DialogView::DialogView() { setButtonMode(true); }

void DialogView::redraw() {
    // With no skin there is no size to lay out by, so a box from an earlier skin is removed.
    if (!skin_) {
        clearToDimming();
        return;
    }
    const model::Skin& skin = *skin_;
    const auto format = SkinText::format(skin.dialogTextFont(), skin.dialogTextColor(), skin.dialogTextSize(),
                                         skin.dialogTextBold(), skin.dialogTextItalic());
    redrawBox(skin.dialogWidth() * ratio(), skin.dialogHeight() * ratio(),
              SkinText::withMargins(format, skin.dialogTextMargin()));
}

void DialogView::onLineShow(const event::DialogEvent& event) { showText(event.text.value_or(""), 0); }

void DialogView::onLineHide(const event::DialogEvent&) { showText("", 0); }

}  // namespace zorvi::view::base
