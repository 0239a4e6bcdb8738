/*
 * Builds the phone's inventory from whatever parts are present and switches it between closed and
 * open by visibility alone. A layout starts from no children, adds the icon container and then the
 * exit overlay, runs the base layout, and hides what a closed panel must not show. Taps on the
 * first two parts lead to setOpen, while selecting or deselecting an item swaps the content of the
 * icon container.
 */
#include "zorvi/view/mobile/InventoryMobileView.h"

#include <cmath>

#include "runtime/display/MouseEvent.h"
#include "zorvi/util/Utility.h"
#include "zorvi/view/mobile/ItemMobileView.h"

namespace zorvi::view::mobile {

void InventoryMobileView::redraw() {
    util::Utility::removeChildren(*this);
    if (iconContainer_ && skin()) {
        placeIconContainer();
        // Each later part lays the view out again, so the flag keeps those layouts from adding the
        // handler a second time.
        if (!iconContainerHeard_) {
            iconContainerHeard_ = true;
            // The handler holds the view weakly: the view owns the container and the container its
            // handler, so a shared pointer here would close a cycle and keep them all alive.
            iconContainer_->addEventListener(runtime::MouseEvent::CLICK, [self = weakThis()](runtime::Event&) {
                if (auto inventory = self.lock()) inventory->setOpen(true);
            });
        }
        addChild(iconContainer_);
        if (icon_) {
            const double scale = skin()->menuHintsIconScale() * ratio();
            icon_->setScaleX(scale);
            icon_->setScaleY(scale);
            iconContainer_->addChild(icon_);
        }
    }
    if (exitOverlay_) {
        if (!exitOverlayHeard_) {
            exitOverlayHeard_ = true;
            exitOverlay_->addEventListener(runtime::MouseEvent::CLICK, [self = weakThis()](runtime::Event&) {
                if (auto inventory = self.lock()) inventory->setOpen(false);
            });
        }
        exitOverlay_->setVisible(false);
        addChild(exitOverlay_);
    }
    InventoryView::redraw();
    if (background() && skin()) {
        const double belowDescription = skin()->descriptionHeight() * ratio();
        const double x = screenWidth() / 2 - background()->width() / 2;
        // On a screen 600 high with a description bar of 100, a panel 400 high gets y = 100 + 250
        // - 200 = 150.
        const double y = belowDescription + (screenHeight() - belowDescription) / 2 - background()->height() / 2;
        background()->setX(x);
        background()->setY(y);
        background()->setVisible(false);
        if (itemContainer()) {
            itemContainer()->setX(x);
            itemContainer()->setY(y);
            itemContainer()->setVisible(false);
        }
    }
}

bool InventoryMobileView::isOpen() const { return background() && background()->visible(); }

void InventoryMobileView::itemSelected(const model::ItemPtr& item) {
    InventoryView::itemSelected(item);
    if (!iconContainer_) return;
    util::Utility::removeChildren(*iconContainer_);
    if (auto slot = std::dynamic_pointer_cast<ItemMobileView>(slotOf(*item)); slot && slot->inventoryIconReplacement()) {
        iconContainer_->addChild(slot->inventoryIconReplacement());
    }
    // Comes after the swap, since the place is worked out from the container's size with its new
    // content.
    placeIconContainer();
}

void InventoryMobileView::itemDeselected(const model::ItemPtr& item) {
    InventoryView::itemDeselected(item);
    if (!iconContainer_) return;
    util::Utility::removeChildren(*iconContainer_);
    if (icon_) iconContainer_->addChild(icon_);
    placeIconContainer();
}

runtime::Point InventoryMobileView::getItemViewPosition(int index) const {
    const double pitch = itemSize() + itemGap();
    // A gap is counted with each slot: width 500, margins 20, slots 80 and gaps 12 give 460 / 92 =
    // 5 columns, so index 7 lands in column 2 of row 1. When not even one column fits, the checks
    // below avoid a division by zero and give the first place.
    const int columns = static_cast<int>(std::floor((backgroundWidth() - 2 * itemHorizontalMargins()) / pitch));
    const int column = columns > 0 ? index % columns : 0;
    const int row = columns > 0 ? index / columns : 0;
    return {itemHorizontalMargins() + itemSize() / 2 + column * pitch, itemVerticalMargins() + itemSize() / 2 + row * pitch};
}

void InventoryMobileView::placeIconContainer() const {
    if (!iconContainer_ || !skin()) return;
    iconContainer_->setX(screenWidth() - iconContainer_->width() - skin()->inventoryIconHorizontalMargin() * ratio());
    iconContainer_->setY(screenHeight() - iconContainer_->height() - skin()->inventoryIconVerticalMargin() * ratio());
}

void InventoryMobileView::setOpen(bool open) const {
    for (const runtime::DisplayObjectPtr& part :
         {runtime::DisplayObjectPtr(exitOverlay_), runtime::DisplayObjectPtr(background()), runtime::DisplayObjectPtr(itemContainer())}) {
        if (part) part->setVisible(open);
    }
}

std::weak_ptr<InventoryMobileView> InventoryMobileView::weakThis() {
    return std::static_pointer_cast<InventoryMobileView>(shared_from_this());
}

}  // namespace zorvi::view::mobile
