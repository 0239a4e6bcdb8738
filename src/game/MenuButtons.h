// The menu's buttons, a column at the bottom right: Continue (only over a save), Play, More games and the
// sponsor's button; in the web layout the two app-store badges stand below the column in place of the
// sponsor's button. A touch on a column button announces a MenuEvent with the button's id.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace zorvi::gameplay {
class AssetManager;
}  // namespace zorvi::gameplay

namespace game {

class MenuButtons : public runtime::Sprite {
public:
    static inline const std::string BUTTON_CONTINUE = "continue";
    static inline const std::string BUTTON_NEW_GAME = "newGame";
    static inline const std::string BUTTON_MORE_GAMES = "moreGames";
    static inline const std::string BUTTON_MARLOWICK = "marlowick";

    // Every button at once, from the catalogue's classes. Continue exists only when hasGameSave: the
    // buttons show the save as it was when they were made, and are never rebuilt.
    MenuButtons(const zorvi::gameplay::AssetManager& assetManager, bool isWeb, bool hasGameSave);

    std::string className() const override { return "MenuButtons"; }

private:
    runtime::MovieClipPtr addButton(runtime::Sprite& column, const zorvi::gameplay::AssetManager& assets,
                                    const std::string& picture, const std::string& id);
    std::shared_ptr<runtime::Sprite> addBadges(const zorvi::gameplay::AssetManager& assets, double margin);
};

}  // namespace game
