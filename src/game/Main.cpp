/*
 * Waits for the entry object to reach the display surface, then sets that surface up and hangs the
 * menu under itself. The screen is measured before the menu is made, because the menu's
 * constructor already relies on it to fit the splash and to tell a tablet from a phone.
 */
#include "game/Main.h"

#include "game/Menu.h"
#include "game/MenuBackground.h"
#include "game/ShellMovie.h"
#include "game/Sponsor.h"
#include "runtime/display/Stage.h"
#include "zorvi/util/Screen.h"

namespace game {

Main::Main() {
    // Nothing is on the display surface while it is being made.
    addedToStage_ = addEventListener(ADDED_TO_STAGE, [this](runtime::Event& added) {
        if (added.target() == this) start();
    });
}

void Main::start() {
    // Dropped first, so that being added again later cannot build a second menu.
    removeEventListener(addedToStage_);
    auto surface = std::static_pointer_cast<runtime::Stage>(stage()->shared_from_this());
    surface->setScaleMode(runtime::StageScaleMode::NoScale);
    surface->setAlign(runtime::StageAlign::TopLeft);
    zorvi::util::Screen::init(*surface, DESIGN_WIDTH, DESIGN_HEIGHT, false);

    auto background = std::make_shared<MenuBackground>();
    background->backgroundBitmap(ShellMovie::bitmap(ShellMovie::MENU_BACKGROUND_BITMAP));
    background->promoLink(Sponsor::GOOGLE_PLAY_PROMO_GAME_LINK());
    background->promoGameBitmap(ShellMovie::bitmap(ShellMovie::LUMENFOLD_BITMAP));
    menu_ = addChild(std::make_shared<Menu>(background, surface));
}

}  // namespace game
