/*
 * Stacks the back button over the scene and places it from the screen's bottom edge. The flavours'
 * layouts share one routine and differ only in the inset they keep free below the button.
 */
#include "zorvi/view/base/SceneNavigatorView.h"

#include "zorvi/util/Utility.h"

namespace zorvi::view::base {

double SceneNavigatorView::backButtonHorizontalMargin() const {
    return skinValues().zoomedSceneBackButtonHorizontalMargin() * ratio();
}

double SceneNavigatorView::backButtonVerticalMargin() const {
    return skinValues().zoomedSceneBackButtonVerticalMargin() * ratio();
}

void SceneNavigatorView::redraw() {
    if (sceneContainer_) addChild(sceneContainer_);
    if (backButton_ && skin_) {
        const double scale = skin_->zoomedSceneBackButtonScale() * ratio();
        backButton_->setScaleX(scale);
        backButton_->setScaleY(scale);
        backButton_->setButtonMode(true);
        addChild(backButton_);
    }
}

void SceneNavigatorView::redrawWithBackButtonAboveTheInventoryBar() {
    redrawWithBackButtonAbove(skin_ ? skin_->inventoryBackgroundHeight() * ratio() : 0);
}

void SceneNavigatorView::redrawWithBackButtonAbove(double bottomInset) {
    util::Utility::removeChildren(*this);
    // The qualified call runs this class's own version; a virtual call from a flavour's redraw
    // would come back here without end.
    SceneNavigatorView::redraw();
    if (!skin_ || !backButton_) return;
    backButton_->setX(backButtonHorizontalMargin());
    // The height is read after scaling: a screen of 800, an inset of 100, a button of 50 and a
    // margin of 10 give y 640.
    backButton_->setY(screenHeight() - bottomInset - backButton_->height() - backButtonVerticalMargin());
}

}  // namespace zorvi::view::base
