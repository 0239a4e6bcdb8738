// The command room: the cat, the fridge with the acid, the bullets, the quiz console, and the painting
// whose two lines move it aside and open the way to the safe.
#pragma once

#include <string>

#include "game/SceneScript.h"

namespace game {

class Scene3 : public SceneScript {
public:
    std::string className() const override { return "Scene3"; }

private:
    void bindHandlers() override;
    void applyStartState() override;

    void onCatTouch();
    void onFridgeTouch();
    void onFridgeOpenedTouch();
    void onBulletsTouch();
    void onConsoleTouch();
    void onSafeTouch();
    void onDialogClose(const std::string& line);
};

}  // namespace game
