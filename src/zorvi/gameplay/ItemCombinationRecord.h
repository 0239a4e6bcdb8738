// One item of a combination rule: an item name and how many of it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace zorvi::gameplay {

class ItemCombinationRecord {
public:
    ItemCombinationRecord(std::string itemName, std::int32_t itemQuantity)
        : name(std::move(itemName)), quantity(itemQuantity) {}

    std::string name;
    std::int32_t quantity;
};

}  // namespace zorvi::gameplay
