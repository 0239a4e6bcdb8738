// The saved attributes of an inventory item.
#pragma once

#include "Tavik/StateClass.h"

namespace zorvi::model {

#define ZORVI_ITEM_ATTRIBUTES(ATTRIBUTE)                           \
    ATTRIBUTE(NAME, name, std::optional<std::string>, "String", )  \
    ATTRIBUTE(QUANTITY, quantity, std::int32_t, "int", 1)

TAVIK_STATE_CLASS(ItemAttributes, ZORVI_ITEM_ATTRIBUTES)

}  // namespace zorvi::model
