// The prison cell, where a new game starts with the hero's fist (and the help manual on the television):
// the food goes into the hole, the cat comes closer, her close-up gives the key, the key opens the door
// and the open door leads to the hub.
//
// Its script also plays the footstep of every scene transition of the game: earth when the cell is left
// or entered, stone everywhere else.
#pragma once

#include <string>

#include "game/SceneScript.h"

namespace game {

class Scene1 : public SceneScript {
public:
    std::string className() const override { return "Scene1"; }

private:
    void bindHandlers() override;
    void applyStartState() override;

    void onFoodTouch();
    void onHoleTouch();
    void onDoorTouch();
    void onDoorOpenTouch();
    void onDialogClose(const std::string& line);
    static void onWillMoveToScene(const zorvi::event::SceneEvent& event);
};

}  // namespace game
