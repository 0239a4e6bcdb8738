/*
 * Keeps the item slots as children of the item container, where a slot's child index decides its
 * position. Removal runs in steps chained by tween callbacks: slots shrink, are taken out, and
 * those left slide to the positions of their new indexes; a combination adds its new slots last.
 * Zoom pictures fade in and out separately, in a container of their own.
 */
#include "zorvi/view/base/InventoryView.h"

#include "runtime/core/Errors.h"
#include "runtime/time/Tween.h"
#include "zorvi/util/Utility.h"
#include "zorvi/view/base/ItemView.h"
#include "zorvi/view/base/ItemZoomView.h"

namespace zorvi::view::base {

namespace {

// The scale a leaving slot shrinks to before it goes.
constexpr double SHRUNK_SCALE = 0.2;

}  // namespace

double InventoryView::backgroundWidth() const { return skinValues().inventoryBackgroundWidth() * ratio(); }

double InventoryView::backgroundHeight() const { return skinValues().inventoryBackgroundHeight() * ratio(); }

double InventoryView::itemHorizontalMargins() const { return skinValues().inventoryItemHorizontalMargin() * ratio(); }

double InventoryView::itemVerticalMargins() const { return skinValues().inventoryItemVerticalMargin() * ratio(); }

double InventoryView::itemGap() const { return skinValues().inventoryItemGap() * ratio(); }

// The unscaled size times the item scale and the screen ratio: 80 * 0.5 * 2 = 80.
double InventoryView::itemSize() const { return skinValues().itemSize() * skinValues().itemScale() * ratio(); }

// Removes nothing itself; a layout that starts afresh clears the children first, as
// redrawAlongTheBottom does. The zoom container is added last so that its pictures lie above the
// slots.
void InventoryView::redraw() {
    if (background_ && skin_) {
        background_->setMouseEnabled(false);
        background_->setWidth(wholePixels(backgroundWidth()));
        background_->setHeight(wholePixels(backgroundHeight()));
        addChild(background_);
    }
    if (itemContainer_) addChild(itemContainer_);
    if (itemZoomContainer_) addChild(itemZoomContainer_);
}

void InventoryView::redrawAlongTheBottom() {
    util::Utility::removeChildren(*this);
    InventoryView::redraw();
    if (!skin_) return;
    // Background and item container move down by the same amount, so slot positions can stay
    // relative to the bar: a 600-high screen and an 80-high bar give 520.
    const double top = screenHeight() - backgroundHeight();
    if (background_) background_->setY(top);
    if (itemContainer_) itemContainer_->setY(top);
}

// Gives the slot's centre, not its corner. With margin 10, size 50 and gap 5, index 0 is at x = 10
// + 25 = 35 and index 2 at 35 + 2 * 55 = 145.
runtime::Point InventoryView::getItemViewPosition(int index) const {
    const double halfBarHeight = background_ ? background_->height() / 2 : 0;
    return {itemHorizontalMargins() + itemSize() / 2 + index * (itemSize() + itemGap()), halfBarHeight + itemVerticalMargins()};
}

void InventoryView::itemSelected(const model::ItemPtr& item) {
    const auto& zoom = item->zoomView();
    if (!zoom || !itemZoomContainer_) return;
    // A fade-out still running would take the picture away once it ended.
    runtime::Tween::killTweensOf(zoom);
    zoom->setAlpha(0);
    itemZoomContainer_->addChild(zoom);
    runtime::Tween::to(zoom, ANIMATION_TIME, {{"alpha", 1}});
}

void InventoryView::itemDeselected(const model::ItemPtr& item) {
    const auto& zoom = item->zoomView();
    if (!zoom) return;
    // Stops a fade-in still running, which would work against this fade-out on the same alpha.
    runtime::Tween::killTweensOf(zoom);
    runtime::Tween::to(zoom, ANIMATION_TIME, {{"alpha", 0}},
                       {.onComplete = [zoomContainer = std::weak_ptr(itemZoomContainer_), weakZoom = std::weak_ptr(zoom)] {
                           auto container = zoomContainer.lock();
                           auto picture = weakZoom.lock();
                           // The picture is removed only if it still sits in this container when
                           // the fade ends; the weak pointers keep neither alive for the tween.
                           if (container && picture && picture->parent() == container.get()) container->removeChild(picture);
                       }});
}

void InventoryView::itemHoveredOver(const model::ItemPtr&) {}

void InventoryView::itemHoveredOut(const model::ItemPtr&) {}

void InventoryView::itemAdded(const model::ItemPtr& item) { append(*item); }

void InventoryView::itemsAdded(const Items& items) {
    for (const auto& item : items) append(*item);
}

void InventoryView::itemRemoved(const model::ItemPtr& item) {
    // Read while the slot is still in the container. Once it is out, its index belongs to the next
    // slot: with B removed from A, B, C, D, sliding from 1 moves C and D.
    const int index = itemContainer_->getChildIndex(slotOf(*item));
    shrinkAndRemove(item, [self = weakThis(), index] {
        if (auto inventory = self.lock()) inventory->slideFrom(index, nullptr);
    });
}

void InventoryView::itemsRemoved(const Items& items) {
    // With nothing to shrink no callback would ever come, so the slide is started directly.
    if (items.empty()) {
        slideFrom(0, nullptr);
        return;
    }
    // The callbacks share this count and the last to finish starts the one slide: for three items
    // it goes 3, 2, 1, 0.
    auto remaining = std::make_shared<std::size_t>(items.size());
    for (const auto& item : items) {
        shrinkAndRemove(item, [self = weakThis(), remaining] {
            auto inventory = self.lock();
            if (--*remaining == 0 && inventory) inventory->slideFrom(0, nullptr);
        });
    }
}

void InventoryView::itemsCombined(const Items& added, const Items& removed) {
    // Until they are appended nothing else holds the new slots: their items refer to them weakly.
    std::vector<std::shared_ptr<ItemView>> newSlots;
    for (const auto& item : added) newSlots.push_back(slotOf(*item));
    // newSlots is captured though the body does not read it: the copy keeps the new slots alive
    // until the shrinking and sliding are over.
    auto addTheNew = [self = weakThis(), added, newSlots] {
        if (auto inventory = self.lock()) inventory->itemsAdded(added);
    };
    auto slideThenAdd = [self = weakThis(), addTheNew] {
        if (auto inventory = self.lock()) inventory->slideFrom(0, addTheNew);
    };
    // As in itemsRemoved, an empty list has no last callback to wait for, so the next step is
    // started here.
    if (removed.empty()) {
        slideThenAdd();
        return;
    }
    auto remaining = std::make_shared<std::size_t>(removed.size());
    for (const auto& item : removed) {
        shrinkAndRemove(item, [remaining, slideThenAdd] {
            if (--*remaining == 0) slideThenAdd();
        });
    }
}

// Throws instead of returning null, so callers use the slot without a check.
std::shared_ptr<ItemView> InventoryView::slotOf(const model::Item& item) {
    const auto& slot = item.view();
    if (!slot) throw runtime::StateError("Item " + item.nameWithSuffix() + " has no view in the inventory.");
    return slot;
}

void InventoryView::place(runtime::DisplayObject& slot, int index) const {
    const runtime::Point centre = getItemViewPosition(index);
    slot.setX(centre.x);
    slot.setY(centre.y);
}

// Moves the slots from first on to their positions at once, without the tween of slideFrom.
void InventoryView::placeFrom(int first) const {
    for (int index = first; index < itemContainer_->numChildren(); ++index) place(*itemContainer_->getChildAt(index), index);
}

void InventoryView::append(const model::Item& item) {
    const auto slot = slotOf(item);
    // The child count before adding is the index the new slot is about to get.
    place(*slot, itemContainer_->numChildren());
    slot->displayAddAnimation();
    itemContainer_->addChild(slot);
}

void InventoryView::removeSlot(const model::Item& item) {
    const auto slot = slotOf(item);
    // A slot that has already left the container, or sits in another parent, is left alone.
    if (slot->parent() == itemContainer_.get()) itemContainer_->removeChild(slot);
}

void InventoryView::shrinkAndRemove(const model::ItemPtr& item, Done done) {
    runtime::Tween::to(slotOf(*item), ANIMATION_TIME, {{"scaleX", SHRUNK_SCALE}, {"scaleY", SHRUNK_SCALE}},
                       {.onComplete = [self = weakThis(), item, done = std::move(done)] {
                           // The slot goes before done runs, so a slide started there counts only
                           // the remaining slots. done runs even when the inventory is gone, and
                           // so has to check for that itself.
                           if (auto inventory = self.lock()) inventory->removeSlot(*item);
                           done();
                       }});
}

void InventoryView::slideFrom(int first, Done done) {
    const int count = itemContainer_->numChildren();
    // Nothing stands at or after first, but done must still run: a combination that used up every
    // item adds its new ones through it.
    if (first >= count) {
        if (done) done();
        return;
    }
    // One count for all the tweens, so that done runs once, after the last: five slots from index
    // 2 make three tweens.
    auto remaining = std::make_shared<int>(count - first);
    for (int index = first; index < count; ++index) {
        const runtime::Point centre = getItemViewPosition(index);
        runtime::Tween::to(itemContainer_->getChildAt(index), ANIMATION_TIME, {{"x", centre.x}, {"y", centre.y}},
                           {.onComplete = [remaining, done] {
                               if (--*remaining == 0 && done) done();
                           }});
    }
}

// Tween callbacks hold the view weakly, so a running animation does not keep it alive. The view
// must already be owned by a shared pointer, which rules out calls from a constructor.
std::weak_ptr<InventoryView> InventoryView::weakThis() {
    return std::static_pointer_cast<InventoryView>(shared_from_this());
}

}  // namespace zorvi::view::base
