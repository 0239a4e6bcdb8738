// The planning room: the hook; the planning board, read only through the spy glasses; the broken
// connection and the empty battery, which together light lamp 4; and the piranha tank, whose fish guard
// the safe cracker until the cut wire, fitted once the battery is full, electrocutes them.
#pragma once

#include <string>

#include "game/SceneScript.h"

namespace game {

class Scene4 : public SceneScript {
public:
    std::string className() const override { return "Scene4"; }

private:
    void bindHandlers() override;
    void applyStartState() override;
    // A continued game shows the fish as a new one does: the living fish swim, a death under way goes on.
    void restoreState() override;

    void onBoardTouch();
    void onHookTouch();
    void onConnectionTouch();
    void onBatteryTouch();
    void onFixedConnectionTouch();
    void onDialogClose(const std::string& line);
    void turnOnLamp();
};

}  // namespace game
