// One slot of the inventory, centred on its origin: a square that takes the pointer, and over it the slot
// background, the hovered and selected backgrounds, the item's picture and its additive selection overlay,
// each scaled by the skin. The inventory attaches the handlers to its item events; each acts only on the
// events of the item whose view this is.
#pragma once

#include <memory>

#include "runtime/display/MovieClip.h"
#include "zorvi/event/ItemEvent.h"
#include "zorvi/view/base/View.h"

namespace zorvi::view::base {

class ItemView : public View {
public:
    // Seconds, of the selection and hover fades.
    static constexpr double SELECT_ANIMATION_TIME = 0.2;

    ItemView();

    const runtime::MovieClipPtr& background() const { return background_; }
    void setBackground(runtime::MovieClipPtr background) { setPart(background_, std::move(background)); }
    // Optional: a skin may name none.
    const runtime::MovieClipPtr& hoveredBackground() const { return hoveredBackground_; }
    void setHoveredBackground(runtime::MovieClipPtr background) { setPart(hoveredBackground_, std::move(background)); }
    const runtime::MovieClipPtr& selectedBackground() const { return selectedBackground_; }
    void setSelectedBackground(runtime::MovieClipPtr background) { setPart(selectedBackground_, std::move(background)); }
    const runtime::MovieClipPtr& image() const { return image_; }
    void setImage(runtime::MovieClipPtr image) { setPart(image_, std::move(image)); }
    const runtime::MovieClipPtr& imageOverlay() const { return imageOverlay_; }
    void setImageOverlay(runtime::MovieClipPtr overlay) { setPart(imageOverlay_, std::move(overlay)); }

    // The side of the square that takes the pointer.
    double size() const;

    // The selected background and the overlay fade in, or out.
    void onItemSelect(const event::ItemEvent& event);
    void onItemDeselect(const event::ItemEvent& event);
    // The hovered background, when there is one, fades in, or out.
    void onItemHoverOver(const event::ItemEvent& event);
    void onItemHoverOut(const event::ItemEvent& event);

    // The pop of a new slot: up to 1.2 times its size and back.
    void displayAddAnimation();

protected:
    // The selection and hover looks start hidden at every layout.
    void redraw() override;

private:
    bool isOf(const event::ItemEvent& event) const;
    // Stops the picture's running fades and fades it to alpha.
    static void fade(const runtime::MovieClipPtr& picture, double alpha);

    runtime::MovieClipPtr background_;
    runtime::MovieClipPtr hoveredBackground_;
    runtime::MovieClipPtr selectedBackground_;
    runtime::MovieClipPtr image_;
    runtime::MovieClipPtr imageOverlay_;
};

using ItemViewPtr = std::shared_ptr<ItemView>;

}  // namespace zorvi::view::base
