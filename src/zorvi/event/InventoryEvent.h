// Announcements of the inventory's changes; each type sets only the fields it names, the rest stay none.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Event.h"

namespace zorvi::model {
class Item;
}

namespace zorvi::event {

class InventoryEvent : public runtime::Event {
public:
    using ItemPtr = std::shared_ptr<model::Item>;
    using ItemList = std::vector<ItemPtr>;

    static inline const std::string ITEM_ADDED = "itemAdded";                          // addedItem
    static inline const std::string ITEM_REMOVED = "itemRemoved";                      // removedItem
    static inline const std::string ITEM_SELECTION_SWITCHED = "itemSelectionSwitched";  // oldItem, newItem
    static inline const std::string ITEMS_ADDED = "itemsAdded";                        // addedItems
    static inline const std::string ITEMS_REMOVED = "itemsRemoved";                    // removedItems
    static inline const std::string ITEMS_COMBINED = "itemsCombined";  // requiredItems, addedItems, removedItems

    using runtime::Event::Event;

    ItemPtr addedItem;
    ItemPtr removedItem;
    ItemPtr oldItem;
    ItemPtr newItem;
    std::optional<ItemList> requiredItems;
    std::optional<ItemList> addedItems;
    std::optional<ItemList> removedItems;
};

}  // namespace zorvi::event
