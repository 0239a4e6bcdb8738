// The tablet's icon bar: hints icon top left, more-games icon top right, as on the phone.
#pragma once

#include "zorvi/view/base/InGameMenuView.h"

namespace zorvi::view::tablet {

class InGameMenuTabletView final : public base::InGameMenuView {
protected:
    void redraw() override { redrawWithIconsInTheTopCorners(); }
};

}  // namespace zorvi::view::tablet
