// The hub: an overview of the lair from which the four rooms are entered. It mirrors what was done in
// the rooms and shows the four lamps that their puzzles light; the first arrival with all four lit opens
// the escape shaft, whose touch plays the outro and ends the game.
#pragma once

#include <string>

#include "game/SceneScript.h"

namespace game {

class Scene6 : public SceneScript {
public:
    std::string className() const override { return "Scene6"; }

private:
    void bindHandlers() override;
    void applyStartState() override;

    void onSceneMove(const zorvi::event::SceneEvent& event);
    void onShaftOpenedTouch();
    bool lampsTurnedOn() const;
};

}  // namespace game
