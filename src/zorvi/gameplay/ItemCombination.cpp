#include "zorvi/gameplay/ItemCombination.h"

#include "zorvi/model/Item.h"

namespace zorvi::gameplay {

void ItemCombination::pushRequiredItem(std::string name, std::int32_t quantity) {
    _requiredItems.emplace_back(std::move(name), quantity);
}

void ItemCombination::pushItemToRemove(std::string name, std::int32_t quantity) {
    _itemsToRemove.emplace_back(std::move(name), quantity);
}

void ItemCombination::pushItemToAdd(std::string name, std::int32_t quantity) {
    _itemsToAdd.emplace_back(std::move(name), quantity);
}

bool ItemCombination::matchRequiredItems(const std::vector<std::shared_ptr<model::Item>>& items) const {
    if (items.size() != _requiredItems.size()) return false;
    // Each record claims the first unclaimed item of its name, so that a rule naming an item twice
    // needs two such items and no stray item slips in beside them.
    std::vector<bool> claimed(items.size(), false);
    for (const auto& record : _requiredItems) {
        std::size_t found = 0;
        while (found < items.size() && (claimed[found] || !items[found] || items[found]->name() != record.name)) {
            ++found;
        }
        if (found == items.size() || items[found]->quantity() != record.quantity) return false;
        claimed[found] = true;
    }
    return true;
}

}  // namespace zorvi::gameplay
