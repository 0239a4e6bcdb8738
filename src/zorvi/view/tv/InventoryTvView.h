// The television's inventory: a column along the right edge of the screen, one slot per row, that scrolls
// to the hovered slot once it lies below the first rows. Slots move at once, without slides or shrinks, so
// their places are final when the inventory announces a change and the focus marks are built from them.
#pragma once

#include "zorvi/view/base/InventoryView.h"

namespace zorvi::view::tv {

class InventoryTvView final : public base::InventoryView {
public:
    // Rows 0 to this one need no scroll.
    static constexpr int ITEM_COUNT_BEFORE_SCROLL = 6;
    // Seconds, of the column's scroll.
    static constexpr double SCROLL_TIME = 0.15;

    // Scrolls the column so that the hovered slot's row is on screen.
    void itemHoveredOver(const model::ItemPtr& item) override;
    void itemRemoved(const model::ItemPtr& item) override;
    void itemsRemoved(const Items& items) override;
    void itemsCombined(const Items& added, const Items& removed) override;

    runtime::Point getItemViewPosition(int index) const override;

protected:
    void redraw() override;
};

}  // namespace zorvi::view::tv
