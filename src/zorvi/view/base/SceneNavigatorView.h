// The container in which the scene navigator shows the current scene, with the back button that returns
// from a close-up above it. Pinch and pan move the scene container only, so the button stays in place.
#pragma once

#include <memory>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "zorvi/view/base/View.h"

namespace zorvi::view::base {

class SceneNavigatorView : public View {
public:
    const runtime::DisplayObjectContainerPtr& sceneContainer() const { return sceneContainer_; }
    void setSceneContainer(runtime::DisplayObjectContainerPtr container) { setPart(sceneContainer_, std::move(container)); }
    // Its "mouseUp" zooms out; the navigator shows it while more than one scene is stacked.
    const runtime::MovieClipPtr& backButton() const { return backButton_; }
    void setBackButton(runtime::MovieClipPtr button) { setPart(backButton_, std::move(button)); }

    double backButtonHorizontalMargin() const;
    double backButtonVerticalMargin() const;

protected:
    // Adds the scene container and the scaled back button above it; neither clears nor places anything.
    void redraw() override;
    // The flavours' layouts: everything removed, the base's, then the back button at the left margin, its
    // bottom edge its margin above the screen's bottom edge, or above the inventory bar along that edge.
    void redrawWithBackButtonInTheCorner() { redrawWithBackButtonAbove(0); }
    void redrawWithBackButtonAboveTheInventoryBar();

private:
    void redrawWithBackButtonAbove(double bottomInset);

    runtime::DisplayObjectContainerPtr sceneContainer_;
    runtime::MovieClipPtr backButton_;
};

using SceneNavigatorViewPtr = std::shared_ptr<SceneNavigatorView>;

}  // namespace zorvi::view::base
