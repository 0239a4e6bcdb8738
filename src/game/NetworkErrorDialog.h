// Tells the player that a web page could not be shown; OK takes the dialog away.
#pragma once

#include <string>

#include "game/MenuDialog.h"

namespace game {

class NetworkErrorDialog : public MenuDialog {
public:
    NetworkErrorDialog(const zorvi::gameplay::AssetManager& assetManager, const zorvi::gameplay::GameSettings& settings);

    std::string className() const override { return "NetworkErrorDialog"; }
};

}  // namespace game
