#include "zorvi/model/Inventory.h"

namespace zorvi::model {

void Inventory::init(const std::shared_ptr<Game>& game) { game_ = game; }
void Inventory::addItem(const std::string&, bool, int) {}
void Inventory::addItems(const Names&) {}
void Inventory::removeItem(const std::string&, int) {}
void Inventory::removeItems(const Names&) {}
void Inventory::removeSelectedItem() {}
void Inventory::combineItems(const gameplay::ItemCombination&) {}
void Inventory::selectItem(const std::string&) {}
void Inventory::deselectCurrentItem() {}
bool Inventory::hasItem(const std::string&) const { return false; }
bool Inventory::hasItemInQuantity(const std::string&, int) const { return false; }
bool Inventory::hasOneOfItems(const Names&) const { return false; }
bool Inventory::hasOneOfItemsInQuantity(const Names&, int) const { return false; }
bool Inventory::hasItemCombination(const gameplay::ItemCombination&) const { return false; }
bool Inventory::wasCollectedItem(const std::string&) const { return false; }
bool Inventory::wasUsedItem(const std::string&) const { return false; }
bool Inventory::wereCollectedItems(const Names&) const { return true; }
bool Inventory::isSelectedItem(const std::string&) const { return false; }
bool Inventory::isSelectedItemInQuantity(const std::string&, int) const { return false; }
bool Inventory::isSelectedOneOfItems(const Names&) const { return false; }
ItemPtr Inventory::selectedItem() const { return nullptr; }
ItemPtr Inventory::itemByName(const std::string&) const { return nullptr; }

}  // namespace zorvi::model
