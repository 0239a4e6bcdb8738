// Asks before a new game replaces the saved one: No leaves everything as it was, Yes lets the new game
// start. The dialog removes itself either way; on Yes it then announces "complete".
#pragma once

#include <string>

#include "game/MenuDialog.h"

namespace game {

class NewGameDialog : public MenuDialog {
public:
    static inline const std::string COMPLETE = "complete";

    NewGameDialog(const zorvi::gameplay::AssetManager& assetManager, const zorvi::gameplay::GameSettings& settings);

    std::string className() const override { return "NewGameDialog"; }

private:
    void buttonTouched(const std::string& button) override;
};

}  // namespace game
