// The inventory: a nine-slice bar with one slot view per held item, in pick-up order (a slot view's child
// index in the item container is its slot), and the container in which the selected item's zoom picture
// is shown, stacked bottom to top in that order.
//
// The inventory calls the notifications right before its matching events. Slots appear with a pop, leave
// by shrinking, and the rest slide to their new places; a batch change waits for its shrinks (counted, not
// timed) before it slides and adds. The flavours lay the bar out and place the slots.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Point.h"
#include "zorvi/model/Item.h"
#include "zorvi/view/base/View.h"

namespace zorvi::view::base {

class ItemView;

class InventoryView : public View {
public:
    using Items = std::vector<model::ItemPtr>;

    // Seconds, of every tween of the inventory.
    static constexpr double ANIMATION_TIME = 0.2;

    // The bar's picture; taps on its pieces reach its listeners, though the picture is no target itself.
    const runtime::DisplayObjectContainerPtr& background() const { return background_; }
    void setBackground(runtime::DisplayObjectContainerPtr background) { setPart(background_, std::move(background)); }
    const runtime::DisplayObjectContainerPtr& itemContainer() const { return itemContainer_; }
    void setItemContainer(runtime::DisplayObjectContainerPtr container) { setPart(itemContainer_, std::move(container)); }
    const runtime::DisplayObjectContainerPtr& itemZoomContainer() const { return itemZoomContainer_; }
    void setItemZoomContainer(runtime::DisplayObjectContainerPtr container) {
        setPart(itemZoomContainer_, std::move(container));
    }

    double backgroundWidth() const;
    double backgroundHeight() const;
    double itemHorizontalMargins() const;
    double itemVerticalMargins() const;
    double itemGap() const;
    // The side of a slot.
    double itemSize() const;

    // The item's zoom picture, when it has one, fades in on top of the zoom container.
    virtual void itemSelected(const model::ItemPtr& item);
    // The zoom picture fades out and then leaves the zoom container.
    virtual void itemDeselected(const model::ItemPtr& item);
    virtual void itemHoveredOver(const model::ItemPtr& item);
    virtual void itemHoveredOut(const model::ItemPtr& item);
    // The slot view takes the next free slot, with its pop.
    virtual void itemAdded(const model::ItemPtr& item);
    // The slot shrinks and goes; then the later slots slide into place.
    virtual void itemRemoved(const model::ItemPtr& item);
    virtual void itemsAdded(const Items& items);
    // The slots shrink and go; once the last has gone, every slot slides into place.
    virtual void itemsRemoved(const Items& items);
    // The removed slots shrink and go, the rest slide into place, and then the added ones take the next
    // free slots.
    virtual void itemsCombined(const Items& added, const Items& removed);

    // The centre of slot index in the item container's space (slot views are centred on their origin).
    virtual runtime::Point getItemViewPosition(int index) const;

protected:
    // The background sized by the skin, then the item container and the zoom container, each put on top.
    void redraw() override;
    // The web and tablet layout: the bar and its slots along the bottom edge of the screen.
    void redrawAlongTheBottom();

    // The item's slot view; a StateError when the item has none.
    static std::shared_ptr<ItemView> slotOf(const model::Item& item);
    // Places the slot view at the centre of slot index.
    void place(runtime::DisplayObject& slot, int index) const;
    // Every slot view from index first on, moved to its slot's centre at once.
    void placeFrom(int first) const;
    // Adds the slot view in the next free slot, with its pop.
    void append(const model::Item& item);
    // Removes the slot view from the item container, if it is there.
    void removeSlot(const model::Item& item);

private:
    using Done = std::function<void()>;

    // Shrinks the slot, removes it from the item container, then calls done.
    void shrinkAndRemove(const model::ItemPtr& item, Done done);
    // Slides every slot from index first on to its slot's centre; done once every slide has ended (at
    // once when there is nothing to slide).
    void slideFrom(int first, Done done);
    std::weak_ptr<InventoryView> weakThis();

    runtime::DisplayObjectContainerPtr background_;
    runtime::DisplayObjectContainerPtr itemContainer_;
    runtime::DisplayObjectContainerPtr itemZoomContainer_;
};

using InventoryViewPtr = std::shared_ptr<InventoryView>;

}  // namespace zorvi::view::base
