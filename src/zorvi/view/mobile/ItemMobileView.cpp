/*
 * Scales the replacement picture by the item scale times the screen ratio, once the base has laid
 * out the slot.
 */
#include "zorvi/view/mobile/ItemMobileView.h"

namespace zorvi::view::mobile {

void ItemMobileView::redraw() {
    ItemView::redraw();
    if (!inventoryIconReplacement_ || !skin()) return;
    const double scale = skin()->itemScale() * ratio();
    inventoryIconReplacement_->setScaleX(scale);
    inventoryIconReplacement_->setScaleY(scale);
}

}  // namespace zorvi::view::mobile
