/*
 * Fixes the box's opacity and top edge at layout, and leaves its width and horizontal place to
 * each shown line. Showing sets the text before it measures the field, because the box is fitted
 * to that size.
 */
#include "zorvi/view/tv/DescriptionTvView.h"

namespace zorvi::view::tv {

namespace {

constexpr double BOX_ALPHA = 0.8;
// Of the screen's height, from the top.
constexpr double BOX_TOP = 0.05;

}  // namespace

void DescriptionTvView::redraw() {
    DescriptionView::redraw();
    if (!skin() || !background()) return;
    background()->setAlpha(BOX_ALPHA);
    background()->setY(BOX_TOP * screenHeight());
}

void DescriptionTvView::onLineShow(const event::DescriptionEvent& event) {
    const auto& field = textDisplay();
    const auto& box = background();
    if (field) {
        field->setText(event.text.value_or(""));
        if (box) {
            field->setY(box->y() + box->height() / 2 - field->height() / 2);
            // The space above and below the text is used at the sides too: a box 60 high around
            // text 300 by 40 gives margin 10 and width 320.
            const double margin = (box->height() - field->height()) / 2;
            box->setWidth(wholePixels(field->width() + 2 * margin));
            box->setX(field->x() - margin);
        }
    }
    setVisible(true);
}

void DescriptionTvView::onLineHide(const event::DescriptionEvent& event) {
    DescriptionView::onLineHide(event);
    setVisible(false);
}

}  // namespace zorvi::view::tv
