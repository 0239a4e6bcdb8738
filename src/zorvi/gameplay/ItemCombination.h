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

    const std::vector<ItemCombinationRecord>& requiredItems() const { return requiredItems_; }
    const std::vector<ItemCombinationRecord>& itemsToRemove() const { return itemsToRemove_; }
    const std::vector<ItemCombinationRecord>& itemsToAdd() const { return itemsToAdd_; }
    // None for a rule that is carried out silently, at once.
    const std::optional<std::string>& sound() const { return sound_; }
    void sound(std::optional<std::string> sound) { sound_ = std::move(sound); }

    // Whether items are exactly the required ones, in any order: as many items as records, and each
    // record met by an item of its own with that name and exactly that quantity.
    bool matchRequiredItems(const std::vector<std::shared_ptr<model::Item>>& items) const;

private:
    std::vector<ItemCombinationRecord> requiredItems_;
    std::vector<ItemCombinationRecord> itemsToRemove_;
    std::vector<ItemCombinationRecord> itemsToAdd_;
    std::optional<std::string> sound_;
};

using ItemCombinationPtr = std::shared_ptr<ItemCombination>;

}  // namespace zorvi::gameplay
