/*
 * Draws a backdrop once and restacks the layers above it on each redraw.
 */
#include "zorvi/view/base/GameView.h"

#include "runtime/display/Shape.h"
#include "zorvi/util/Utility.h"

namespace zorvi::view::base {

GameView::GameView() {
    auto backdrop = std::make_shared<runtime::Shape>();
    backdrop->graphics().beginFill(0x000000);
    backdrop->graphics().drawRect(0, 0, screenWidth(), screenHeight());
    backdrop->graphics().endFill();
    addChild(backdrop);
}

void GameView::redraw() {
    // The backdrop is child 0, so removal starts at 1.
    util::Utility::removeChildren(*this, 1);
    // The order of this list is the stacking order, later layers covering earlier ones; a layer
    // not yet set is skipped.
    for (const auto* layer : {&sceneContainer_, &descriptionContainer_, &inventoryContainer_, &animationContainer_,
                              &dialogContainer_, &modalContainer_, &menuContainer_, &highlightsContainer_}) {
        if (*layer) addChild(*layer);
    }
}

}  // namespace zorvi::view::base
