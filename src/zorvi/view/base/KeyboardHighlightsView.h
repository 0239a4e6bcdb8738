// The remote control's layer of focus marks and its cursor: the scene's marks, the inventory's marks and,
// always on top, the cursor that moves from mark to mark. It lies at the screen's origin, unscaled, so
// marks made in screen coordinates show where their targets are.
#pragma once

#include <memory>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "zorvi/view/base/View.h"

namespace zorvi::view::base {

class KeyboardHighlightsView : public View {
public:
    // The cursor.
    const runtime::MovieClipPtr& navigator() const { return navigator_; }
    void setNavigator(runtime::MovieClipPtr cursor) { setPart(navigator_, std::move(cursor)); }
    const runtime::DisplayObjectContainerPtr& sceneHighlights() const { return sceneHighlights_; }
    void setSceneHighlights(runtime::DisplayObjectContainerPtr marks) { setPart(sceneHighlights_, std::move(marks)); }
    const runtime::DisplayObjectContainerPtr& inventoryHighlights() const { return inventoryHighlights_; }
    void setInventoryHighlights(runtime::DisplayObjectContainerPtr marks) {
        setPart(inventoryHighlights_, std::move(marks));
    }

protected:
    // Every child removed, then the scene's marks, the inventory's marks and the cursor, those that are set.
    void redraw() override;

private:
    runtime::MovieClipPtr navigator_;
    runtime::DisplayObjectContainerPtr sceneHighlights_;
    runtime::DisplayObjectContainerPtr inventoryHighlights_;
};

using KeyboardHighlightsViewPtr = std::shared_ptr<KeyboardHighlightsView>;

}  // namespace zorvi::view::base
