#include "game/Scene3Fridge.h"

#include "game/Items.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Inventory.h"

namespace game {

namespace {

const std::string ACID = "acid";
// The acid's empty place, here and in the command room.
const std::string NO_ACID = "noAcid";

}  // namespace

void Scene3Fridge::bindHandlers() {
    onRelease(ACID, [this] { onAcidTouch(); });
}

void Scene3Fridge::applyStartState() { hideAndDisable(NO_ACID); }

void Scene3Fridge::onAcidTouch() {
    inventory()->addItem(Items::ITEM_ACID);
    disable(ACID);
    showEverywhere(NO_ACID);
}

}  // namespace game
