// The items the player holds, the selected one, and the items used up.
#pragma once

#include <memory>
#include <string>

#include "zorvi/model/InventoryAttributes.h"

namespace zorvi::view::base {
class InventoryView;
}

namespace zorvi::model {

class Game;

class Inventory : public InventoryAttributes {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.Inventory";

    // The bar in the inventory layer, which owns it.
    std::shared_ptr<view::base::InventoryView> view() const { return view_.lock(); }

private:
    // The game given to init; not owned (docs/ownership.md).
    std::weak_ptr<Game> game_;
    std::weak_ptr<view::base::InventoryView> view_;
};

using InventoryPtr = std::shared_ptr<Inventory>;

}  // namespace zorvi::model
