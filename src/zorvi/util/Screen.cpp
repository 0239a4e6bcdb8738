#include "zorvi/util/Screen.h"

#include <algorithm>

#include "runtime/core/Errors.h"
#include "runtime/device/DeviceFacts.h"
#include "runtime/display/Stage.h"
#include "zorvi/util/Utility.h"

namespace zorvi::util {

namespace {

// Screens of this ratio of width to height, or wider, are phones whatever their size.
constexpr double WIDEST_TABLET_RATIO = 1.6;
// The density at which a tablet's text is drawn at 1.5 times its design size.
constexpr double TABLET_TEXT_DOTS_PER_INCH = 132;
constexpr double TABLET_TEXT_SCALE = 1.5;
// The density of the first phones of that system, at which text is drawn at its design size.
constexpr double IOS_TEXT_DOTS_PER_INCH = 163;

}  // namespace

void Screen::init(runtime::Stage& displaySurface, double designWidth, double designHeight, bool web) {
    displaySurface_ = std::static_pointer_cast<runtime::Stage>(displaySurface.shared_from_this());
    designWidth_ = designWidth;
    designHeight_ = designHeight;
    web_ = web;
}

double Screen::width() {
    return web_ ? displaySurface().stageWidth() : runtime::DeviceFacts::current().screen().width;
}

double Screen::height() {
    return web_ ? displaySurface().stageHeight() : runtime::DeviceFacts::current().screen().height;
}

int Screen::dpi() { return static_cast<int>(runtime::DeviceFacts::current().screen().dotsPerInch); }

double Screen::textRatio() {
    if (isWeb()) return scaleRatioHorizontal();
    if (isTablet()) return dpi() / TABLET_TEXT_DOTS_PER_INCH * TABLET_TEXT_SCALE;
    if (Utility::isIOS()) return dpi() / IOS_TEXT_DOTS_PER_INCH;
    return scaleRatioHorizontal();
}

bool Screen::isTablet() {
    if (isWeb()) return false;
    if (width() / height() >= WIDEST_TABLET_RATIO) return false;
    return std::max(width(), height()) / dpi() >= tabletScreenMinimumInches;
}

double Screen::calculateScaleRatioToFill(double width, double height, double targetWidth, double targetHeight) {
    return std::max(targetWidth / width, targetHeight / height);
}

void Screen::fitToScreenSize(runtime::DisplayObject& displayObject, bool center) {
    const double shownWidth = displayObject.width();
    const double shownHeight = displayObject.height();
    // Nothing can scale an empty object to cover anything; an infinite factor would only corrupt it.
    if (!(shownWidth > 0 && shownHeight > 0)) return;
    const double ratio = calculateScaleRatioToFill(shownWidth, shownHeight, width(), height());
    displayObject.setWidth(shownWidth * ratio);
    displayObject.setHeight(shownHeight * ratio);
    if (center) {
        displayObject.setX(width() / 2 - shownWidth * ratio / 2);
        displayObject.setY(height() / 2 - shownHeight * ratio / 2);
    }
}

runtime::Stage& Screen::displaySurface() {
    std::shared_ptr<runtime::Stage> surface = displaySurface_.lock();
    if (!surface) throw runtime::StateError("The screen has no display surface.");
    return *surface;
}

}  // namespace zorvi::util
