// The phone's inventory: a panel over the scene, centred below the description bar, opened by a tap on the
// small icon at the bottom right and closed by a tap anywhere outside it (on the exit overlay, which lies
// under the panel and over the rest of the game's lower layers). Slots fill the panel in a grid. While an
// item is selected, its picture stands in for the icon.
#pragma once

#include <memory>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "zorvi/view/base/InventoryView.h"

namespace zorvi::view::mobile {

class InventoryMobileView final : public base::InventoryView {
public:
    // These three are stored without a layout: the factory sets them before the parts that lay it out.
    void setIconContainer(runtime::DisplayObjectContainerPtr container) { iconContainer_ = std::move(container); }
    const runtime::DisplayObjectContainerPtr& iconContainer() const { return iconContainer_; }
    void setIcon(runtime::MovieClipPtr icon) { icon_ = std::move(icon); }
    const runtime::MovieClipPtr& icon() const { return icon_; }
    // The whole screen, transparent but taking taps; shown only while the panel is open.
    void setExitOverlay(runtime::SpritePtr overlay) { exitOverlay_ = std::move(overlay); }
    const runtime::SpritePtr& exitOverlay() const { return exitOverlay_; }

    // The panel is open: the exit overlay, the panel and its slots are shown.
    bool isOpen() const;

    // The base's fade-in; then the item's picture takes the icon's place.
    void itemSelected(const model::ItemPtr& item) override;
    // The base's fade-out; then the icon comes back.
    void itemDeselected(const model::ItemPtr& item) override;

    // A grid filling the panel's width, relative to the panel's top-left corner.
    runtime::Point getItemViewPosition(int index) const override;

protected:
    // Every layout leaves the panel closed.
    void redraw() override;

private:
    // Keeps the icon container's bottom-right corner at its margins from the screen's, whatever it shows.
    void placeIconContainer() const;
    void setOpen(bool open) const;
    std::weak_ptr<InventoryMobileView> weakThis();

    runtime::DisplayObjectContainerPtr iconContainer_;
    runtime::MovieClipPtr icon_;
    runtime::SpritePtr exitOverlay_;
    bool iconContainerHeard_ = false;
    bool exitOverlayHeard_ = false;
};

}  // namespace zorvi::view::mobile
