/*
 * Places the slots in a column at the right edge and closes gaps at once when items leave. A
 * removal drops the slot and then places the others again from the first index affected, while
 * hovering moves the whole container and leaves the slots where they are in it.
 */
#include "zorvi/view/tv/InventoryTvView.h"

#include <algorithm>

#include "runtime/time/Tween.h"
#include "zorvi/util/Utility.h"
#include "zorvi/view/base/ItemView.h"

namespace zorvi::view::tv {

void InventoryTvView::redraw() {
    util::Utility::removeChildren(*this);
    InventoryView::redraw();
    if (!skin()) return;
    const double left = screenWidth() - backgroundWidth();
    if (background()) background()->setX(left);
    if (itemContainer()) {
        itemContainer()->setX(left);
        itemContainer()->setY(0);
    }
}

runtime::Point InventoryTvView::getItemViewPosition(int index) const {
    const double halfColumnWidth = background() ? background()->width() / 2 : 0;
    return {halfColumnWidth - itemHorizontalMargins(), itemVerticalMargins() + itemSize() / 2 + index * (itemSize() + itemGap())};
}

void InventoryTvView::itemHoveredOver(const model::ItemPtr& item) {
    const int row = itemContainer()->getChildIndex(slotOf(*item));
    // With margin 20, slots 80 and gaps 10, rows 0 to 6 give -20, and row 8 gives -20 - 2 * 90 =
    // -200.
    const double top = itemVerticalMargins() - itemSize() / 2 -
                       std::max(row - ITEM_COUNT_BEFORE_SCROLL, 0) * (itemSize() + itemGap());
    // Ends a scroll still running, so that two tweens do not both drive y.
    runtime::Tween::killTweensOf(itemContainer());
    runtime::Tween::to(itemContainer(), SCROLL_TIME, {{"y", top}});
}

void InventoryTvView::itemRemoved(const model::ItemPtr& item) {
    // Read before the removal, while the slot still has an index in the container.
    const int index = itemContainer()->getChildIndex(slotOf(*item));
    removeSlot(*item);
    placeFrom(index);
}

void InventoryTvView::itemsRemoved(const Items& items) {
    for (const auto& item : items) removeSlot(*item);
    placeFrom(0);
}

void InventoryTvView::itemsCombined(const Items& added, const Items& removed) {
    itemsRemoved(removed);
    itemsAdded(added);
}

}  // namespace zorvi::view::tv
