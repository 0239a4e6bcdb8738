/*
 * Rebuilds the bar on every redraw, background below and text above, then waits for a line to
 * place the text vertically. redraw sizes the background and formats the field; onLineShow centres
 * the text against the height that redraw left.
 */
#include "zorvi/view/base/DescriptionView.h"

#include "zorvi/util/Utility.h"
#include "zorvi/view/base/SkinText.h"

namespace zorvi::view::base {

DescriptionView::DescriptionView() {
    setMouseEnabled(false);
    // Both switches are needed: the first takes only the bar itself out of mouse handling, the
    // second its background and text.
    setMouseChildren(false);
}

void DescriptionView::redraw() {
    util::Utility::removeChildren(*this);
    // The children are already gone here, so a bar without a skin is empty.
    if (!skin_) return;
    if (background_) {
        background_->setWidth(wholePixels(screenWidth()));
        background_->setHeight(wholePixels(skin_->descriptionHeight() * ratio()));
        addChild(background_);
    }
    if (textDisplay_) {
        SkinText::layOutLine(*textDisplay_,
                             SkinText::format(skin_->descriptionTextFont(), skin_->descriptionTextColor(),
                                              skin_->descriptionTextSize(), skin_->descriptionTextBold(),
                                              skin_->descriptionTextItalic()),
                             screenWidth());
        addChild(textDisplay_);
    }
}

void DescriptionView::onLineShow(const event::DescriptionEvent& event) {
    if (!textDisplay_) return;
    textDisplay_->setText(event.text.value_or(""));
    // The field's height is read after its text is set. A 60-high bar with a 20-high line gives y
    // = 30 - 10 = 20; with no background the same line gets y = -10.
    const double barHeight = background_ ? background_->height() : 0;
    textDisplay_->setY(barHeight / 2 - textDisplay_->height() / 2);
}

void DescriptionView::onLineHide(const event::DescriptionEvent&) {
    if (textDisplay_) textDisplay_->setText("");
}

}  // namespace zorvi::view::base
