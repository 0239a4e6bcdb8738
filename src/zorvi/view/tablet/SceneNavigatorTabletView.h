// The tablet's navigator: the back button at the left, just above the inventory bar along the bottom edge.
#pragma once

#include "zorvi/view/base/SceneNavigatorView.h"

namespace zorvi::view::tablet {

class SceneNavigatorTabletView final : public base::SceneNavigatorView {
protected:
    void redraw() override { redrawWithBackButtonAboveTheInventoryBar(); }
};

}  // namespace zorvi::view::tablet
