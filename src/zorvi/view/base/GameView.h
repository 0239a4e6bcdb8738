// The root view of a game: a black backdrop of the screen's size and eight layer containers stacked, bottom
// to top, scene, description, inventory, animation, dialog, modal, menu and highlights. Every other view of
// the game lives in one of these layers, so dialogue and modal boxes show above a cut-scene, the icon bar
// above them and the focus marks above everything.
#pragma once

#include <memory>

#include "runtime/display/DisplayObjectContainer.h"
#include "zorvi/view/base/View.h"

namespace zorvi::view::base {

class GameView : public View {
public:
    GameView();

    // Kept for whoever reads it; the layers do not depend on it, so it lays nothing out.
    void setSkin(model::SkinPtr skin) override { skin_ = std::move(skin); }

    const runtime::DisplayObjectContainerPtr& sceneContainer() const { return sceneContainer_; }
    void setSceneContainer(runtime::DisplayObjectContainerPtr container) { setPart(sceneContainer_, std::move(container)); }
    const runtime::DisplayObjectContainerPtr& descriptionContainer() const { return descriptionContainer_; }
    void setDescriptionContainer(runtime::DisplayObjectContainerPtr container) {
        setPart(descriptionContainer_, std::move(container));
    }
    const runtime::DisplayObjectContainerPtr& inventoryContainer() const { return inventoryContainer_; }
    void setInventoryContainer(runtime::DisplayObjectContainerPtr container) {
        setPart(inventoryContainer_, std::move(container));
    }
    const runtime::DisplayObjectContainerPtr& animationContainer() const { return animationContainer_; }
    void setAnimationContainer(runtime::DisplayObjectContainerPtr container) {
        setPart(animationContainer_, std::move(container));
    }
    const runtime::DisplayObjectContainerPtr& dialogContainer() const { return dialogContainer_; }
    void setDialogContainer(runtime::DisplayObjectContainerPtr container) { setPart(dialogContainer_, std::move(container)); }
    const runtime::DisplayObjectContainerPtr& modalContainer() const { return modalContainer_; }
    void setModalContainer(runtime::DisplayObjectContainerPtr container) { setPart(modalContainer_, std::move(container)); }
    const runtime::DisplayObjectContainerPtr& menuContainer() const { return menuContainer_; }
    void setMenuContainer(runtime::DisplayObjectContainerPtr container) { setPart(menuContainer_, std::move(container)); }
    const runtime::DisplayObjectContainerPtr& highlightsContainer() const { return highlightsContainer_; }
    void setHighlightsContainer(runtime::DisplayObjectContainerPtr container) {
        setPart(highlightsContainer_, std::move(container));
    }

protected:
    // The backdrop stays at the bottom; the layers that are set follow in their fixed order.
    void redraw() override;

private:
    runtime::DisplayObjectContainerPtr sceneContainer_;
    runtime::DisplayObjectContainerPtr descriptionContainer_;
    runtime::DisplayObjectContainerPtr inventoryContainer_;
    runtime::DisplayObjectContainerPtr animationContainer_;
    runtime::DisplayObjectContainerPtr dialogContainer_;
    runtime::DisplayObjectContainerPtr modalContainer_;
    runtime::DisplayObjectContainerPtr menuContainer_;
    runtime::DisplayObjectContainerPtr highlightsContainer_;
};

using GameViewPtr = std::shared_ptr<GameView>;

}  // namespace zorvi::view::base
