/*
 * Builds the dimming once, in the constructor, and the box above it again on each redrawBox.
 * showText then changes only the text and its height on the screen, so it needs no new layout.
 */
#include "zorvi/view/base/DimmedBoxView.h"

#include "runtime/display/Shape.h"
#include "zorvi/util/Utility.h"
#include "zorvi/view/base/SkinText.h"

namespace zorvi::view::base {

namespace {

constexpr double DIMMING_ALPHA = 0.5;

}  // namespace

DimmedBoxView::DimmedBoxView() {
    auto dimming = std::make_shared<runtime::Shape>();
    dimming->graphics().beginFill(0x000000, DIMMING_ALPHA);
    dimming->graphics().drawRect(0, 0, screenWidth(), screenHeight());
    dimming->graphics().endFill();
    addChild(dimming);
    setHitArea(dimming);
}

// Index 1 spares the dimming, which must stay the first child because it is also the hit area.
void DimmedBoxView::clearToDimming() { util::Utility::removeChildren(*this, 1); }

bool DimmedBoxView::redrawBox(double width, double height, const runtime::TextFormat& format) {
    clearToDimming();
    if (!skin_ || !background_) return false;
    background_->setWidth(wholePixels(width));
    background_->setHeight(wholePixels(height));
    // Centred by the width read back after rounding: on a 1000-wide screen a 400-wide background
    // gets x = 500 - 200 = 300.
    background_->setX(screenWidth() / 2 - background_->width() / 2);
    background_->setY(screenHeight() / 2 - background_->height() / 2);
    background_->setMouseEnabled(false);
    background_->setMouseChildren(false);
    addChild(background_);
    if (textDisplay_) {
        SkinText::layOutWrapped(*textDisplay_, format, background_->x(), background_->width());
        textDisplay_->setMouseEnabled(false);
        addChild(textDisplay_);
    }
    return true;
}

void DimmedBoxView::showText(const std::string& text, double centreY) {
    if (!textDisplay_) return;
    textDisplay_->setText(text);
    // Measured after the new text is set. On a 600-high screen, offset 50 and a 40-high text give
    // y = 300 + 50 - 20 = 330.
    textDisplay_->setY(screenHeight() / 2 + centreY - textDisplay_->height() / 2);
}

}  // namespace zorvi::view::base
