// The game's configuration: the settings record that the engine and the shell read, and the name of the
// local store that holds the saved game.
#pragma once

#include <string>

#include "zorvi/gameplay/GameSettings.h"

namespace game {

class SharedSettings {
public:
    static inline const std::string SAVE_LOCATION = "Tarnhollow";

    // A new record with rules and ignore lists of its own. Platform and skin stay unset for the menu to
    // choose.
    static zorvi::gameplay::GameSettingsPtr getSettings();
};

}  // namespace game
