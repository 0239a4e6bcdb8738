/*
 * Swaps the pliers for their empty place on a touch: the item joins the inventory, PLIERS is
 * disabled and NO_PLIERS, hidden at the start, appears.
 */
#include "game/Scene2Pliers.h"

#include "game/Items.h"
#include "zorvi/model/Inventory.h"

namespace game {

namespace {

const std::string PLIERS = "pliers";
const std::string NO_PLIERS = "noPliers";

}  // namespace

void Scene2Pliers::bindHandlers() {
    onRelease(PLIERS, [this] { onPliersTouch(); });
}

void Scene2Pliers::applyStartState() { hideAndDisable(NO_PLIERS); }

void Scene2Pliers::onPliersTouch() {
    inventory()->addItem(Items::ITEM_PLIERS);
    disable(PLIERS);
    show(NO_PLIERS);
}

}  // namespace game
