/*
 * Builds the box in dependent steps: the base class draws the box, the buttons are lined up in
 * their container, and the container is then placed from the measured sizes of both. Opening the
 * modal later fills in the text, raised to leave room for the button row.
 */
#include "zorvi/view/base/ModalView.h"

#include "zorvi/util/Utility.h"
#include "zorvi/view/base/SkinText.h"

namespace zorvi::view::base {

double ModalView::modalButtonsHorizontalMargins() const { return skinValues().modalButtonsHorizontalMargin() * ratio(); }

double ModalView::modalButtonGap() const { return skinValues().modalButtonsGap() * ratio(); }

double ModalView::modalButtonVerticalMargins() const { return skinValues().modalButtonsVerticalMargin() * ratio(); }

void ModalView::redraw() {
    // Without a skin there are no lengths to lay out by, so the box is left out.
    if (!skin_) {
        clearToDimming();
        return;
    }
    const model::Skin& skin = *skin_;
    const auto format = SkinText::format(skin.modalTextFont(), skin.modalTextColor(), skin.modalTextSize(),
                                         skin.modalTextBold(), skin.modalTextItalic());
    const bool boxDrawn = redrawBox(skin.modalWidth() * ratio(), skin.modalHeight() * ratio(),
                                    SkinText::withMargins(format, skin.modalTextMargins()));
    if (!boxDrawn || !buttonContainer_) return;
    util::Utility::removeChildren(*buttonContainer_);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const auto& button = buttons_[i];
        // Buttons 100 wide with a gap of 10 stand at 0, 110 and 220; the gaps are even as long as
        // the buttons share one width.
        button->setX(double(i) * button->width() + double(i) * modalButtonGap());
        button->setY(0);
        buttonContainer_->addChild(button);
    }
    const auto& box = background();
    // The row's width is known only once its buttons are in it. A box at x 100, 600 wide, with a
    // row of 210 and a margin of 20 puts the row at 470.
    buttonContainer_->setX(box->x() + box->width() - buttonContainer_->width() - modalButtonsHorizontalMargins());
    buttonContainer_->setY(box->y() + box->height() - buttonContainer_->height() - modalButtonVerticalMargins());
    addChild(buttonContainer_);
}

void ModalView::onModalOpen(const event::ModalEvent& event) {
    const double rowHeight = buttonContainer_ ? buttonContainer_->height() : 0;
    showText(event.text.value_or(""), -rowHeight);
}

}  // namespace zorvi::view::base
