// The television's navigator: the back button in the bottom left corner of the screen, as on the phone.
#pragma once

#include "zorvi/view/base/SceneNavigatorView.h"

namespace zorvi::view::tv {

class SceneNavigatorTvView final : public base::SceneNavigatorView {
protected:
    void redraw() override { redrawWithBackButtonInTheCorner(); }
};

}  // namespace zorvi::view::tv
