/*
 * Collects the records of a combination rule and tests a list of items against the required ones.
 */
#include "zorvi/gameplay/ItemCombination.h"

#include <algorithm>

#include "zorvi/model/Item.h"

namespace zorvi::gameplay {

void ItemCombination::pushRequiredItem(std::string name, std::int32_t quantity) {
    requiredItems_.emplace_back(std::move(name), quantity);
}

void ItemCombination::pushItemToRemove(std::string name, std::int32_t quantity) {
    itemsToRemove_.emplace_back(std::move(name), quantity);
}

void ItemCombination::pushItemToAdd(std::string name, std::int32_t quantity) {
    itemsToAdd_.emplace_back(std::move(name), quantity);
}

bool ItemCombination::matchRequiredItems(const std::vector<std::shared_ptr<model::Item>>& items) const {
    // The loop below walks the records only, so a surplus item is caught only by this count. With
    // one required record, a key x1, a key and a lamp fail here, 2 against 1. A rule with no
    // required items matches only an empty list.
    if (items.size() != requiredItems_.size()) return false;
    // Each record looks at the first item of its name; quantities must be equal, not merely enough.
    for (const auto& record : requiredItems_) {
        auto found = std::find_if(items.begin(), items.end(),
                                  [&record](const auto& item) { return item && item->name() == record.name; });
        if (found == items.end() || (*found)->quantity() != record.quantity) return false;
    }
    return true;
}

}  // namespace zorvi::gameplay
