// The phone's icon bar: hints icon top left, more-games icon top right.
#pragma once

#include "zorvi/view/base/InGameMenuView.h"

namespace zorvi::view::mobile {

class InGameMenuMobileView final : public base::InGameMenuView {
protected:
    void redraw() override { redrawWithIconsInTheTopCorners(); }
};

}  // namespace zorvi::view::mobile
