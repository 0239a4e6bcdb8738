/*
 * Keeps three optional pictures and rebuilds the whole display list whenever one of them is set.
 * Each setter stores its bitmap and calls redraw, which drops the old children and adds the layers
 * back to front, measuring the screen afresh. The tile's motion runs in its own frame listener and
 * takes its phase from startTime_, so a rebuilt tile carries on in the same cycle instead of
 * starting over. The credits overlay is added to the stage and not to this sprite, so a redraw
 * leaves an open overlay alone.
 */
#include "game/MenuBackground.h"

#include <cmath>
#include <numbers>

#include "game/ShellMovie.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Scheduler.h"
#include "zorvi/util/Screen.h"
#include "zorvi/util/Utility.h"

namespace game {

namespace {

using zorvi::util::Screen;
using zorvi::util::Utility;

// The two scales are multiplied by the screen's horizontal ratio, while the two margins are used
// as they stand and do not grow with the screen.
constexpr double LOGO_SCALE = 0.7;
constexpr double LOGO_MARGIN = 20;
constexpr double PROMO_SCALE = 0.7;
constexpr double PROMO_MARGIN = 30;
// Degrees of the wiggle, and its pace: 16 radians a second, two full wiggles in the motion.
constexpr double PROMO_WIGGLE = 10;
constexpr double PROMO_WIGGLE_PACE = 16;

std::shared_ptr<runtime::Bitmap> smoothBitmap(const runtime::BitmapDataPtr& bitmap) {
    return std::make_shared<runtime::Bitmap>(bitmap, true);
}

}  // namespace

MenuBackground::MenuBackground() : startTime_(runtime::Scheduler::current().now()) {}

void MenuBackground::backgroundBitmap(runtime::BitmapDataPtr bitmap) {
    backgroundBitmap_ = std::move(bitmap);
    redraw();
}

void MenuBackground::veldtGroveLogoBitmap(runtime::BitmapDataPtr bitmap) {
    veldtGroveLogoBitmap_ = std::move(bitmap);
    redraw();
}

void MenuBackground::promoGameBitmap(runtime::BitmapDataPtr bitmap) {
    promoGameBitmap_ = std::move(bitmap);
    redraw();
}

// The order of the calls is the stacking order: the tile covers the logo, and both cover the
// background. A null picture is skipped, so setting one to null takes its layer away.
void MenuBackground::redraw() {
    removeChildren();
    if (backgroundBitmap_) addBackground();
    if (veldtGroveLogoBitmap_) addDeveloperLogo();
    if (promoGameBitmap_) addPromotionTile();
}

void MenuBackground::addBackground() {
    auto background = addChild(smoothBitmap(backgroundBitmap_));
    // Pinned top left: a screen of another shape crops the picture's right or bottom.
    Screen::fitToScreenSize(*background);
}

void MenuBackground::addDeveloperLogo() {
    auto logo = addChild(std::make_shared<runtime::Sprite>());
    logo->addChild(smoothBitmap(veldtGroveLogoBitmap_));
    // One ratio serves both axes to keep the logo's proportions. The scale must be set before
    // height() is read for the y position: at ratio 1 a logo 100 high becomes 70 high and, on a
    // screen 768 high, sits at 768 - 70 - 20 = 678.
    const double scale = LOGO_SCALE * Screen::scaleRatioHorizontal();
    logo->setScaleX(scale);
    logo->setScaleY(scale);
    logo->setX(LOGO_MARGIN);
    logo->setY(Screen::height() - logo->height() - LOGO_MARGIN);
    logo->setButtonMode(true);
    logo->addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) {
        // openCredits dereferences the stage, so a click that arrives while this sprite is off the
        // stage is dropped here.
        if (stage() != nullptr) openCredits();
    });
}

void MenuBackground::openCredits() {
    if (!ShellMovie::movie().hasSymbol(CREDITS)) {
        runtime::Trace::write("The shell movie has no " + CREDITS + " art.");
        return;
    }
    runtime::Stage& surface = *stage();
    runtime::SymbolClipPtr credits = ShellMovie::instantiate(CREDITS);
    // The cast gives null both when the child is absent and when it cannot take input; the whole
    // overlay then shows as the button.
    if (auto link = std::dynamic_pointer_cast<runtime::InteractiveObject>(credits->getChildByName("veldtgroveLink"))) {
        link->setButtonMode(true);
        link->addEventListener(runtime::MouseEvent::CLICK, [](runtime::Event&) { Utility::openLink(DEVELOPER_HOME_LINK); });
    } else {
        credits->setButtonMode(true);
    }
    // The listener holds a plain pointer, because a shared one stored in the clip's own listener
    // would keep the clip alive for good. Without a parent the click does nothing.
    credits->addEventListener(runtime::MouseEvent::CLICK, [overlay = credits.get()](runtime::Event&) {
        if (runtime::DisplayObjectContainer* parent = overlay->parent()) {
            parent->removeChild(std::static_pointer_cast<runtime::DisplayObject>(overlay->shared_from_this()));
        }
    });
    Screen::fitToScreenSize(*credits, true);
    surface.addChild(credits);
}

void MenuBackground::addPromotionTile() {
    auto tile = addChild(std::make_shared<runtime::Sprite>());
    auto picture = tile->addChild(smoothBitmap(promoGameBitmap_));
    // The picture is centred on the tile's origin, so that the tile turns and grows about its
    // middle. The tile's position is therefore its centre: a picture 200 wide at ratio 1 shows 140
    // wide, with x = 30 + 70 = 100.
    picture->setX(-picture->width() / 2);
    picture->setY(-picture->height() / 2);
    const double restingScale = PROMO_SCALE * Screen::scaleRatioHorizontal();
    tile->setScaleX(restingScale);
    tile->setScaleY(restingScale);
    tile->setX(PROMO_MARGIN + tile->width() / 2);
    tile->setY(Screen::height() - tile->height() / 2 - PROMO_MARGIN);
    tile->setButtonMode(true);
    tile->addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { Utility::openLink(promoLink_); });
    // The tile keeps its own copy of the timing, so that it animates whoever holds it.
    tile->addEventListener(runtime::DisplayObject::ENTER_FRAME, [shown = tile.get(), start = startTime_, restingScale](runtime::Event&) {
        // The remainder is the time within the current cycle, in milliseconds. At 98 the angle is
        // 16 * 0.098 = 1.568 radians, close to a quarter turn of the sine, so the tile leans
        // almost the full 10 degrees.
        const double p = std::fmod(runtime::Scheduler::current().now() - start, PROMO_CYCLE_MS);
        double rotation = 0;
        double scale = restingScale;
        if (p < PROMO_MOTION_MS) {
            rotation = PROMO_WIGGLE * std::sin(PROMO_WIGGLE_PACE * p / 1000);
            // The pulse climbs in a straight line to the peak and falls back at the same pace: at
            // 588 it is 784 - 588 = 196, half the peak, which adds 0.06 to the scale.
            const double pulse = p < PROMO_PULSE_PEAK_MS ? p : 2 * PROMO_PULSE_PEAK_MS - p;
            scale = restingScale + PROMO_PULSE * pulse / PROMO_PULSE_PEAK_MS;
        }
        // Written on resting frames too, so the tile returns exactly to its resting pose whichever
        // frame was the last of the motion.
        shown->setRotation(rotation);
        shown->setScaleX(scale);
        shown->setScaleY(scale);
    });
}

}  // namespace game
