// The web inventory: a bar along the bottom edge of the screen, one row of slots in it.
#pragma once

#include "zorvi/view/base/InventoryView.h"

namespace zorvi::view::web {

class InventoryWebView final : public base::InventoryView {
protected:
    void redraw() override { redrawAlongTheBottom(); }
};

}  // namespace zorvi::view::web
