/*
 * Draws a slot as a stack of pictures and animates it by tweening their alpha and the slot's own
 * scale. A layout empties the slot, adds an undrawn square as its hit area, then adds the pictures
 * that are set. The item handlers fade the pictures laid out with alpha 0, once the event proves
 * to concern this view's item.
 */
#include "zorvi/view/base/ItemView.h"

#include "runtime/display/Shape.h"
#include "runtime/time/Tween.h"
#include "zorvi/model/Item.h"
#include "zorvi/util/Utility.h"

namespace zorvi::view::base {

namespace {

constexpr double POP_SCALE = 1.2;

}  // namespace

ItemView::ItemView() { setButtonMode(true); }

double ItemView::size() const { return skinValues().itemSize() * skinValues().itemScale() * ratio(); }

void ItemView::redraw() {
    util::Utility::removeChildren(*this);
    if (!skin_) return;
    const double side = size();
    auto square = std::make_shared<runtime::Shape>();
    square->graphics().beginFill(0x000000);
    square->graphics().drawRect(-side / 2, -side / 2, side, side);
    // The square spans the origin, from -50 to 50 for a side of 100, and is the slot's whole hit
    // area, as the pictures ignore the mouse.
    square->graphics().endFill();
    square->setVisible(false);
    addChild(square);
    setHitArea(square);

    const double scale = skin_->itemScale() * ratio();
    // The list runs from bottom to top, since a later child covers the earlier ones.
    for (const auto* part : {&background_, &hoveredBackground_, &selectedBackground_, &image_, &imageOverlay_}) {
        const runtime::MovieClipPtr& picture = *part;
        if (!picture) continue;
        picture->setScaleX(scale);
        picture->setScaleY(scale);
        picture->setMouseEnabled(false);
        picture->setMouseChildren(false);
        // The width is read after scaling: a picture 80 wide at scale 0.5 measures 40 and goes to
        // x -20.
        picture->setX(-picture->width() / 2);
        picture->setY(-picture->height() / 2);
        addChild(picture);
    }
    for (const auto* hidden : {&hoveredBackground_, &selectedBackground_, &imageOverlay_}) {
        if (*hidden) (*hidden)->setAlpha(0);
    }
    if (imageOverlay_) imageOverlay_->setBlendMode(runtime::BlendMode::Add);
}

void ItemView::onItemSelect(const event::ItemEvent& event) {
    if (!isOf(event)) return;
    fade(selectedBackground_, 1);
    fade(imageOverlay_, 1);
}

void ItemView::onItemDeselect(const event::ItemEvent& event) {
    if (!isOf(event)) return;
    fade(selectedBackground_, 0);
    fade(imageOverlay_, 0);
}

void ItemView::onItemHoverOver(const event::ItemEvent& event) {
    if (isOf(event)) fade(hoveredBackground_, 1);
}

void ItemView::onItemHoverOut(const event::ItemEvent& event) {
    if (isOf(event)) fade(hoveredBackground_, 0);
}

// The slot must already be owned by a shared pointer. The way back starts when the way up ends,
// because both tween the same two scales; the whole pop takes 0.4 seconds. The callback holds the
// slot weakly, so a slot dropped meanwhile is simply left alone.
void ItemView::displayAddAnimation() {
    const auto self = std::static_pointer_cast<ItemView>(shared_from_this());
    runtime::Tween::to(self, SELECT_ANIMATION_TIME, {{"scaleX", POP_SCALE}, {"scaleY", POP_SCALE}},
                       {.onComplete = [weakSelf = std::weak_ptr(self)] {
                           if (auto slot = weakSelf.lock()) {
                               runtime::Tween::to(slot, SELECT_ANIMATION_TIME, {{"scaleX", 1}, {"scaleY", 1}});
                           }
                       }});
}

bool ItemView::isOf(const event::ItemEvent& event) const { return event.item && event.item->view().get() == this; }

void ItemView::fade(const runtime::MovieClipPtr& picture, double alpha) {
    if (!picture) return;
    // A deselect soon after a select would otherwise leave two tweens pulling the same alpha
    // towards 1 and 0.
    runtime::Tween::killTweensOf(picture);
    runtime::Tween::to(picture, SELECT_ANIMATION_TIME, {{"alpha", alpha}});
}

}  // namespace zorvi::view::base
