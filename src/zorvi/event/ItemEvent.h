// Announcements about one item of the inventory: selected, deselected, hovered over and left.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/Event.h"

namespace zorvi::model {
class Item;
}

namespace zorvi::event {

class ItemEvent : public runtime::Event {
public:
    static inline const std::string ITEM_SELECTED = "itemSelected";
    static inline const std::string ITEM_DESELECTED = "itemDeselected";
    static inline const std::string ITEM_HOVER_OVER = "itemHoverOver";
    static inline const std::string ITEM_HOVER_OUT = "itemHoverOut";

    using runtime::Event::Event;

    std::shared_ptr<model::Item> item;
};

}  // namespace zorvi::event
