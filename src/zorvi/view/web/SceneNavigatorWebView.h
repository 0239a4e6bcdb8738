// The web navigator: the back button at the left, just above the inventory bar, as on the tablet.
#pragma once

#include "zorvi/view/base/SceneNavigatorView.h"

namespace zorvi::view::web {

class SceneNavigatorWebView final : public base::SceneNavigatorView {
protected:
    void redraw() override { redrawWithBackButtonAboveTheInventoryBar(); }
};

}  // namespace zorvi::view::web
