/*
 * Scales and adds the icons in the base redraw, and offers a second layout that runs the base's
 * first and then places them in the corners. The margins and the gap are skin values multiplied by
 * the screen ratio.
 */
#include "zorvi/view/base/InGameMenuView.h"

#include "zorvi/util/Utility.h"

namespace zorvi::view::base {

runtime::MovieClipPtr InGameMenuView::icon(std::string_view name) const {
    if (name == HINTS_ICON) return hintsIcon_;
    if (name == MORE_GAMES_ICON) return moreGamesIcon_;
    return nullptr;
}

double InGameMenuView::iconsHorizontalMargin() const { return skinValues().menuIconsHorizontalMargin() * ratio(); }

double InGameMenuView::iconsVerticalMargin() const { return skinValues().menuIconsVerticalMargin() * ratio(); }

double InGameMenuView::iconsGap() const { return skinValues().menuIconsGap() * ratio(); }

void InGameMenuView::redraw() {
    util::Utility::removeChildren(*this);
    if (!skin_) return;
    if (hintsIcon_) addIcon(hintsIcon_, skin_->menuHintsIconScale() * ratio());
    if (moreGamesIcon_) addIcon(moreGamesIcon_, skin_->menuMoreGamesIconScale() * ratio());
}

void InGameMenuView::redrawWithIconsInTheTopCorners() {
    // The qualified call keeps to the base's version. A virtual call would come back here without
    // end when a flavour's redraw is what called this method.
    InGameMenuView::redraw();
    if (!skin_) return;
    if (hintsIcon_) placeAtTheTop(*hintsIcon_, iconsHorizontalMargin());
    // The width already includes the scale set by the base redraw: with a 1000-wide screen, a
    // 50-wide icon and a margin of 10, x = 1000 - 50 - 10 = 940.
    if (moreGamesIcon_) placeAtTheTop(*moreGamesIcon_, screenWidth() - moreGamesIcon_->width() - iconsHorizontalMargin());
}

void InGameMenuView::addIcon(const runtime::MovieClipPtr& icon, double scale) {
    icon->setScaleX(scale);
    icon->setScaleY(scale);
    icon->setButtonMode(true);
    addChild(icon);
}

void InGameMenuView::placeAtTheTop(runtime::MovieClip& icon, double x) const {
    icon.setX(x);
    icon.setY(iconsVerticalMargin());
}

}  // namespace zorvi::view::base
