// The phone's slot: also a third instance of the item's picture, which the phone inventory shows in place
// of its icon while the item is selected; it is never a child of the slot.
#pragma once

#include "runtime/display/MovieClip.h"
#include "zorvi/view/base/ItemView.h"

namespace zorvi::view::mobile {

class ItemMobileView final : public base::ItemView {
public:
    const runtime::MovieClipPtr& inventoryIconReplacement() const { return inventoryIconReplacement_; }
    void setInventoryIconReplacement(runtime::MovieClipPtr picture) { setPart(inventoryIconReplacement_, std::move(picture)); }

protected:
    // The base's, and the replacement picture scaled as the slot's pictures are.
    void redraw() override;

private:
    runtime::MovieClipPtr inventoryIconReplacement_;
};

}  // namespace zorvi::view::mobile
