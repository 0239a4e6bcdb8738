// The items the player holds, the selected one, and the items used up.
//
// Touches on the slots become a selection, a combination by the settings' first matching rule, or a
// spoken remark. Every change is told to the inventory view first and then announced: ItemEvents
// ("itemSelected", "itemDeselected", "itemHoverOver", "itemHoverOut") and InventoryEvents ("itemAdded",
// "itemRemoved", "itemSelectionSwitched", "itemsAdded", "itemsRemoved", "itemsCombined"), each with only
// the fields of its type set. A selection change (an assignment to selectedItemId, also of the same
// value) announces "itemDeselected" for the old item, then "itemSelected" for the new one, then, when
// both are items, "itemSelectionSwitched".
//
// A unit added to the selected item shows as a deselection and a reselection of it: the bar and the
// close-up follow the new quantity's pictures and description, and once the fades have ended exactly one
// close-up is shown. A rule that both adds and removes an item that was not held leaves it used up, in
// oldItems, and lists it in neither addedItems nor removedItems: its slot was never shown.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/EventDispatcher.h"
#include "zorvi/model/InventoryAttributes.h"
#include "zorvi/model/Item.h"

namespace zorvi::gameplay {
class ItemCombination;
}
namespace zorvi::view::base {
class InventoryView;
}

namespace zorvi::model {

class Game;

class Inventory : public InventoryAttributes {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.Inventory";
    using Names = std::vector<std::string>;
    using Items = std::vector<ItemPtr>;

    // Builds the bar in the inventory layer, shows the held items (a continued game) with their pops and
    // the saved selection. Called once per start by the game, after the dialogue manager is bound.
    void init(const std::shared_ptr<Game>& game);

    // Adds quantity units one by one: a name not held becomes a new item ("itemAdded"), each further unit
    // raises its quantity; the pick-up sound plays per unit unless silent.
    void addItem(const std::string& name, bool silent = false, int quantity = 1);
    // One unit of each name, with sound; the new items are shown together, in one "itemsAdded" (none
    // when no item is new).
    void addItems(const Names& names);
    // Takes up to quantity units; the unit that uses the item up ends it with "itemRemoved". Nothing for a
    // name not held.
    void removeItem(const std::string& name, int quantity = 1);
    // One unit of each name; the items used up go together, in one "itemsRemoved", sent also when none was.
    void removeItems(const Names& names);
    // One unit of the selected item; nothing without a selection.
    void removeSelectedItem();
    // Deselects, then (after the rule's sound, with all input locked while it plays) adds the rule's items,
    // removes its items to remove and announces "itemsCombined".
    void combineItems(const gameplay::ItemCombination& itemCombination);
    // As a touch on the slot of the held item of that name; nothing when it is not held.
    void selectItem(const std::string& name);
    // Sets selectedItemId to "none"; the change is announced even when nothing was selected, but no item
    // event follows then.
    void deselectCurrentItem();

    bool hasItem(const std::string& name) const;
    // Held with exactly that quantity.
    bool hasItemInQuantity(const std::string& name, int quantity = 1) const;
    // False for an empty list.
    bool hasOneOfItems(const Names& names) const;
    bool hasOneOfItemsInQuantity(const Names& names, int quantity = 1) const;
    // Every required name is held, whatever the quantities.
    bool hasItemCombination(const gameplay::ItemCombination& itemCombination) const;
    // Held, or used up.
    bool wasCollectedItem(const std::string& name) const;
    // Collected and no longer held.
    bool wasUsedItem(const std::string& name) const;
    // True for an empty list.
    bool wereCollectedItems(const Names& names) const;
    bool isSelectedItem(const std::string& name) const;
    bool isSelectedItemInQuantity(const std::string& name, int quantity = 1) const;
    bool isSelectedOneOfItems(const Names& names) const;

    // The item the context holds under selectedItemId; none without a selection.
    ItemPtr selectedItem() const;
    // The held item of that name; none when it is not held.
    ItemPtr itemByName(const std::string& name) const;
    // In the inventory layer, which owns it.
    std::shared_ptr<view::base::InventoryView> view() const { return view_.lock(); }

private:
    // What one unit's step made: the new item, or the item used up; none when no item came or went.
    ItemPtr addOneUnit(const std::string& name, bool silent);
    ItemPtr removeOneUnit(const std::string& name);
    // Tells the bar of the new item, then announces "itemAdded".
    void showAdded(const ItemPtr& item);
    void onItemTouched(const ItemPtr& touched);
    void onSelectionChanged(const Tavik::ManagedObjectIdPtr& oldId, const Tavik::ManagedObjectIdPtr& newId);
    void carryOutCombination(const gameplay::ItemCombination& rule, const Items& requiredItems);
    // The slot and close-up of an item, made and wired; the close-up kept by the game.
    void makeViews(const ItemPtr& item);
    void makeZoomView(const ItemPtr& item);
    // New pictures for the item's quantity: the slot's, and a new close-up.
    void refreshViews(const ItemPtr& item);
    void detachSlot(const Item& item);
    void showSlotDescription(const ItemPtr& hovered);
    void showSelectedDescriptionOrHide();
    void announceItemEvent(const std::string& type, const ItemPtr& item);
    ItemPtr itemById(const Tavik::ManagedObjectIdPtr& id) const;
    std::shared_ptr<Game> game() const;
    std::weak_ptr<Inventory> self();

    // The game given to init; not owned (docs/ownership.md).
    std::weak_ptr<Game> game_;
    std::weak_ptr<view::base::InventoryView> view_;
    // Per held item, the slot's four handlers on this inventory's item events, detached when it goes.
    struct SlotHandlers {
        std::weak_ptr<Item> item;
        std::vector<runtime::ListenerHandle> handlers;
    };
    std::vector<SlotHandlers> slotHandlers_;
    // The slots made by the operation under way, owned here until the bar holds them.
    std::vector<std::shared_ptr<view::base::ItemView>> madeSlots_;
};

using InventoryPtr = std::shared_ptr<Inventory>;

}  // namespace zorvi::model
