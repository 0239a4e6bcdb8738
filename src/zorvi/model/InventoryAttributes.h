// The saved attributes of the inventory: items held in pick-up order, the selection as an identifier
// ("none" for no selection), and the items used up completely.
#pragma once

#include "Tavik/StateClass.h"

namespace zorvi::model {

#define ZORVI_INVENTORY_ATTRIBUTES(ATTRIBUTE)                                                       \
    ATTRIBUTE(ITEMS, items, Tavik::ManagedArrayPtr, "ManagedArray", "zorvi.model.Item")             \
    ATTRIBUTE(SELECTED_ITEM_ID, selectedItemId, Tavik::ManagedObjectIdPtr, "ManagedObjectId", )     \
    ATTRIBUTE(OLD_ITEMS, oldItems, Tavik::ManagedArrayPtr, "ManagedArray", "zorvi.model.Item")

TAVIK_STATE_CLASS(InventoryAttributes, ZORVI_INVENTORY_ATTRIBUTES)

}  // namespace zorvi::model
