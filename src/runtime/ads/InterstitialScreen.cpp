#include "runtime/ads/InterstitialScreen.h"

#include <algorithm>

#include "runtime/display/MouseEvent.h"

namespace runtime {

namespace {

constexpr std::uint32_t BACKDROP_COLOR = 0x000000;
constexpr std::uint32_t BUTTON_COLOR = 0x303030;
constexpr std::uint32_t CROSS_COLOR = 0xFFFFFF;
// The button's radius as a part of the screen's shorter side, and its least size for a finger.
constexpr double BUTTON_RADIUS_SHARE = 0.04;
constexpr double MIN_BUTTON_RADIUS = 16;

void fitInside(DisplayObject& picture, int width, int height) {
    double shownWidth = picture.width();
    double shownHeight = picture.height();
    if (shownWidth <= 0 || shownHeight <= 0) return;
    double ratio = std::min(width / shownWidth, height / shownHeight);
    picture.setWidth(shownWidth * ratio);
    picture.setHeight(shownHeight * ratio);
    Rectangle bounds = picture.getBounds(picture.parent());
    picture.setX(picture.x() + (width - bounds.width) / 2 - bounds.x);
    picture.setY(picture.y() + (height - bounds.height) / 2 - bounds.y);
}

SpritePtr makeCloseButton(double radius) {
    auto button = std::make_shared<Sprite>();
    button->setName(InterstitialScreen::CLOSE_BUTTON_NAME);
    Graphics& graphics = button->graphics();
    graphics.beginFill(BUTTON_COLOR, 0.85);
    graphics.drawCircle(radius, radius, radius);
    graphics.endFill();
    double arm = radius * 0.4;
    graphics.lineStyle(std::max(2.0, radius / 6), CROSS_COLOR);
    graphics.moveTo(radius - arm, radius - arm);
    graphics.lineTo(radius + arm, radius + arm);
    graphics.moveTo(radius + arm, radius - arm);
    graphics.lineTo(radius - arm, radius + arm);
    button->setButtonMode(true);
    return button;
}

}  // namespace

InterstitialScreen::InterstitialScreen(int width, int height, const DisplayObjectPtr& picture,
                                       std::function<void()> onClose) {
    graphics().beginFill(BACKDROP_COLOR);
    graphics().drawRect(0, 0, width, height);
    graphics().endFill();
    if (picture != nullptr) {
        addChild(picture);
        fitInside(*picture, width, height);
    }
    double radius = std::max(MIN_BUTTON_RADIUS, std::min(width, height) * BUTTON_RADIUS_SHARE);
    closeButton_ = addChild(makeCloseButton(radius));
    closeButton_->setX(width - 2.5 * radius);
    closeButton_->setY(0.5 * radius);
    closeButton_->addEventListener(MouseEvent::CLICK, [onClose = std::move(onClose)](Event&) { onClose(); });
}

}  // namespace runtime
