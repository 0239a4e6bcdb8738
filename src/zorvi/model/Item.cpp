/*
 * Builds an item's text keys, in which the quantity appears only from two upwards.
 */
#include "zorvi/model/Item.h"

namespace zorvi::model {

std::string Item::nameWithSuffix() const {
    std::string key = name().value_or("");
    if (quantity() > 1) key += std::to_string(quantity());
    return key;
}

std::string Item::descriptionLine() const { return "description_item_" + nameWithSuffix(); }

}  // namespace zorvi::model
