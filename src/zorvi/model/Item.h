// An item the player holds: a name ("ItemFood") and how many of it, with the views that show it.
#pragma once

#include <memory>
#include <string>

#include "zorvi/model/ItemAttributes.h"

namespace zorvi::view::base {
class ItemView;
class ItemZoomView;
}  // namespace zorvi::view::base

namespace zorvi::model {

class Item : public ItemAttributes {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.Item";

    // The name followed by the quantity when more than one is held ("ItemBullets2"): the key of the
    // item's pictures.
    std::string nameWithSuffix() const;
    // "description_item_" + nameWithSuffix: the line that describes the item, and the item's part of the
    // use-item and combine-items lines.
    std::string descriptionLine() const;

    // The slot, which the inventory view's item container owns while the item is held.
    std::shared_ptr<view::base::ItemView> view() const { return view_.lock(); }
    void view(const std::shared_ptr<view::base::ItemView>& view) { view_ = view; }
    // The close-up, kept by the game (Game::keepView) while it is not shown; none for an item without one.
    std::shared_ptr<view::base::ItemZoomView> zoomView() const { return zoomView_.lock(); }
    void zoomView(const std::shared_ptr<view::base::ItemZoomView>& zoomView) { zoomView_ = zoomView; }

private:
    std::weak_ptr<view::base::ItemView> view_;
    std::weak_ptr<view::base::ItemZoomView> zoomView_;
};

using ItemPtr = std::shared_ptr<Item>;

}  // namespace zorvi::model
