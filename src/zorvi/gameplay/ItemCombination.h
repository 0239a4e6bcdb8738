// An inventory rule: the items that must be involved, each in an exact quantity, the items it takes
// away and gives, and the sound that accompanies it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zorvi/gameplay/ItemCombinationRecord.h"

namespace zorvi::model {
class Item;
}  // namespace zorvi::model

namespace zorvi::gameplay {

class ItemCombination {
public:
    void pushRequiredItem(std::string name, std::int32_t quantity = 1);
    void pushItemToRemove(std::string name, std::int32_t quantity = 1);
    void pushItemToAdd(std::string name, std::int32_t quantity = 1);

    const std::vector<ItemCombinationRecord>& requiredItems() const { return _requiredItems; }
    const std::vector<ItemCombinationRecord>& itemsToRemove() const { return _itemsToRemove; }
    const std::vector<ItemCombinationRecord>& itemsToAdd() const { return _itemsToAdd; }
    // None for a rule that is carried out silently, at once.
    const std::optional<std::string>& sound() const { return _sound; }
    void sound(std::optional<std::string> sound) { _sound = std::move(sound); }

    // Whether items are exactly the required ones, in any order: as many items as records, and each
    // record met by an item of its own with that name and exactly that quantity.
    bool matchRequiredItems(const std::vector<std::shared_ptr<model::Item>>& items) const;

private:
    std::vector<ItemCombinationRecord> _requiredItems;
    std::vector<ItemCombinationRecord> _itemsToRemove;
    std::vector<ItemCombinationRecord> _itemsToAdd;
    std::optional<std::string> _sound;
};

using ItemCombinationPtr = std::shared_ptr<ItemCombination>;

}  // namespace zorvi::gameplay
