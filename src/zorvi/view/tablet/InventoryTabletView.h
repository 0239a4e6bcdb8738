// The tablet's inventory: a bar along the bottom edge of the screen, one row of slots in it, as on the web.
#pragma once

#include "zorvi/view/base/InventoryView.h"

namespace zorvi::view::tablet {

class InventoryTabletView final : public base::InventoryView {
protected:
    void redraw() override { redrawAlongTheBottom(); }
};

}  // namespace zorvi::view::tablet
