// The phone's navigator: the back button in the bottom left corner of the screen.
#pragma once

#include "zorvi/view/base/SceneNavigatorView.h"

namespace zorvi::view::mobile {

class SceneNavigatorMobileView final : public base::SceneNavigatorView {
protected:
    void redraw() override { redrawWithBackButtonInTheCorner(); }
};

}  // namespace zorvi::view::mobile
