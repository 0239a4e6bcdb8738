/*
 * Fits the picture to the screen and lays an undrawn hit area of the same size over it; without a
 * picture the view stays empty.
 */
#include "zorvi/view/base/ItemZoomView.h"

#include "runtime/display/Shape.h"
#include "zorvi/util/Screen.h"
#include "zorvi/util/Utility.h"

namespace zorvi::view::base {

ItemZoomView::ItemZoomView() { setButtonMode(true); }

void ItemZoomView::redraw() {
    util::Utility::removeChildren(*this);
    if (!image_) return;
    // Fitting comes first because the hit area below takes the picture's size after scaling.
    util::Screen::fitToScreenSize(*image_, true);
    addChild(image_);
    auto area = std::make_shared<runtime::Shape>();
    area->graphics().beginFill(0x000000);
    area->graphics().drawRect(0, 0, image_->width(), image_->height());
    area->graphics().endFill();
    area->setVisible(false);
    addChild(area);
    setHitArea(area);
}

}  // namespace zorvi::view::base
