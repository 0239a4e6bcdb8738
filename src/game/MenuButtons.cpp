/*
 * Builds the complete menu in the constructor, as one column that is first stacked in its own
 * units, then aligned right, scaled and placed as a whole. In the web layout the badges are placed
 * first, because the column stands on their top edge. A release on a column button becomes a
 * MenuEvent dispatched by this object, whereas a badge opens its link directly and announces
 * nothing.
 */
#include "game/MenuButtons.h"

#include <algorithm>

#include "game/CatalogueArt.h"
#include "game/MenuEvent.h"
#include "game/Sponsor.h"
#include "runtime/display/MouseEvent.h"
#include "zorvi/util/Screen.h"
#include "zorvi/util/Utility.h"

namespace game {

namespace {

using zorvi::util::Screen;

constexpr double COLUMN_SCALE = 0.7;
constexpr double GAP = 25;
constexpr double MARGIN = 40;
constexpr double WEB_GAP = 15;
constexpr double WEB_MARGIN = 25;
// The App Store badge sits a little lower than the Google Play badge beside it.
constexpr double APP_STORE_BADGE_Y = 3;
constexpr double BADGE_GAP = 10;

void placeBelow(runtime::DisplayObject& button, const runtime::DisplayObject& above, double gap) {
    button.setY(above.y() + above.height() + gap);
}

}  // namespace

MenuButtons::MenuButtons(const zorvi::gameplay::AssetManager& assetManager, bool isWeb, bool hasGameSave) {
    // The smaller ratio is used, so that a screen stretched in one direction does not enlarge the
    // buttons beyond the other: 1.5 across and 1.2 down give 1.2.
    const double ratio = std::min(Screen::scaleRatioHorizontal(), Screen::scaleRatioVertical());
    // The gap is in column units and shrinks or grows with the column later, so 25 shows as 17.5
    // at ratio 1. The margin is in screen units and has to take the ratio here.
    const double gap = isWeb ? WEB_GAP : GAP;
    const double margin = (isWeb ? WEB_MARGIN : MARGIN) * ratio;

    auto column = std::make_shared<runtime::Sprite>();
    auto play = addButton(*column, assetManager, "MenuButtonPlay", BUTTON_NEW_GAME);
    if (hasGameSave) {
        auto resume = addButton(*column, assetManager, "MenuButtonContinue", BUTTON_CONTINUE);
        // Continue keeps the top place although it was added second. If it is 60 high, Play moves
        // to 0 + 60 + 25 = 85, and this must happen before More games is placed under Play.
        placeBelow(*play, *resume, gap);
    }
    auto moreGames = addButton(*column, assetManager, "MenuButtonMoreGames", BUTTON_MORE_GAMES);
    placeBelow(*moreGames, *play, gap);
    if (!isWeb) {
        auto sponsor = addButton(*column, assetManager, "MenuButtonMarlowick", BUTTON_MARLOWICK);
        placeBelow(*sponsor, *moreGames, gap);
    }

    std::shared_ptr<runtime::Sprite> badges = isWeb ? addBadges(assetManager, margin) : nullptr;

    // Flush right, measured in the column's own units before it is scaled.
    const double columnWidth = column->width();
    // The width is read once before the loop, since moving a button can change the width of the
    // column. In a column 300 wide a button 220 wide moves to x = 80, and the widest stays at 0.
    for (int index = 0; index < column->numChildren(); ++index) {
        const auto button = column->getChildAt(index);
        button->setX(columnWidth - button->width());
    }
    column->setScaleX(COLUMN_SCALE * ratio);
    column->setScaleY(COLUMN_SCALE * ratio);
    column->setX(Screen::width() - column->width() - margin);
    // The column ends one margin above the badges, or above the bottom of the screen when there
    // are none.
    const double bottom = badges ? badges->y() : Screen::height();
    column->setY(bottom - column->height() - margin);
    addChild(column);
}

// The id is copied into the listener, which outlives this call. Dispatching from the menu and not
// from the button lets one listener on the menu hear all of the column.
runtime::MovieClipPtr MenuButtons::addButton(runtime::Sprite& column, const zorvi::gameplay::AssetManager& assets,
                                             const std::string& picture, const std::string& id) {
    auto button = column.addChild(CatalogueArt::instantiate(assets, picture));
    button->setButtonMode(true);
    button->addEventListener(runtime::MouseEvent::MOUSE_UP, [this, id](runtime::Event&) {
        MenuEvent touched(MenuEvent::BUTTON_TOUCHED);
        touched.button = id;
        dispatchEvent(touched);
    });
    return button;
}

// The badges hang on the menu itself and not on the column, so the column's scale does not reach
// them. The margin arrives already multiplied by the ratio.
std::shared_ptr<runtime::Sprite> MenuButtons::addBadges(const zorvi::gameplay::AssetManager& assets, double margin) {
    auto badges = addChild(std::make_shared<runtime::Sprite>());
    auto badge = [&](const std::string& picture, std::string link) {
        auto shown = badges->addChild(CatalogueArt::instantiate(assets, picture));
        shown->setButtonMode(true);
        shown->addEventListener(runtime::MouseEvent::MOUSE_UP,
                                [link = std::move(link)](runtime::Event&) { zorvi::util::Utility::openLink(link); });
        return shown;
    };
    auto appStore = badge("MenuLinkAppStore", Sponsor::WEB_APP_STORE_LINK());
    appStore->setY(APP_STORE_BADGE_Y);
    auto googlePlay = badge("MenuLinkGooglePlay", Sponsor::WEB_GOOGLE_PLAY_LINK());
    googlePlay->setX(appStore->width() + BADGE_GAP);
    badges->setX(Screen::width() - badges->width() - margin);
    badges->setY(Screen::height() - badges->height() - margin);
    return badges;
}

}  // namespace game
