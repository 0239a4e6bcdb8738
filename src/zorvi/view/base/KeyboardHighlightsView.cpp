/*
 * Rebuilds the whole child list at each layout, so the stacking order holds whichever part was set
 * or replaced last.
 */
#include "zorvi/view/base/KeyboardHighlightsView.h"

#include "zorvi/util/Utility.h"

namespace zorvi::view::base {

void KeyboardHighlightsView::redraw() {
    util::Utility::removeChildren(*this);
    if (sceneHighlights_) addChild(sceneHighlights_);
    if (inventoryHighlights_) addChild(inventoryHighlights_);
    if (navigator_) addChild(navigator_);
}

}  // namespace zorvi::view::base
