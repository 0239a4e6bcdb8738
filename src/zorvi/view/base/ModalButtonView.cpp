/*
 * Lays out the button's picture and label in two steps: redraw scales the picture and fits the
 * label to its width, while setText gives the label its height on the picture.
 */
#include "zorvi/view/base/ModalButtonView.h"

#include "zorvi/util/Utility.h"
#include "zorvi/view/base/SkinText.h"

namespace zorvi::view::base {

ModalButtonView::ModalButtonView() { setButtonMode(true); }

void ModalButtonView::redraw() {
    util::Utility::removeChildren(*this);
    if (!skin_) return;
    if (!background_) return;
    const double scale = skin_->modalButtonScale() * ratio();
    background_->setScaleX(scale);
    background_->setScaleY(scale);
    addChild(background_);
    if (!textDisplay_) return;
    SkinText::layOutLine(*textDisplay_,
                         SkinText::format(skin_->modalButtonTextFont(), skin_->modalButtonTextColor(),
                                          skin_->modalButtonTextSize(), skin_->modalButtonTextBold(),
                                          skin_->modalButtonTextItalic()),
                         background_->width());
    textDisplay_->setMouseEnabled(false);
    addChild(textDisplay_);
}

void ModalButtonView::setText(const std::string& text) {
    if (!textDisplay_) return;
    textDisplay_->setText(text);
    const double pictureHeight = background_ ? background_->height() : 0;
    // Worked out anew for each text: a label 20 high on a picture 60 high gets y 20.
    textDisplay_->setY(pictureHeight / 2 - textDisplay_->height() / 2);
}

}  // namespace zorvi::view::base
