// Tells the player that the saved game could not be read and was kept aside; OK takes the dialog away.
#pragma once

#include <string>

#include "game/MenuDialog.h"

namespace game {

class UnreadableSaveDialog : public MenuDialog {
public:
    UnreadableSaveDialog(const zorvi::gameplay::AssetManager& assetManager, const zorvi::gameplay::GameSettings& settings);

    std::string className() const override { return "UnreadableSaveDialog"; }
};

}  // namespace game
