// The hub: an overview of the lair from which the four rooms are entered. It mirrors what was done in
// the rooms and shows the four lamps that their puzzles light; the first arrival with all four lit opens
// the escape shaft, whose touch plays the outro and ends the game.
#pragma once

#include <string>
#include <vector>

#include "game/SceneScript.h"

namespace game {

class Scene6 : public SceneScript {
public:
    static inline const std::vector<std::string> LAMPS{"lamp1", "lamp2", "lamp3", "lamp4"};

    std::string className() const override { return "Scene6"; }

private:
    void bindHandlers() override;
    void applyStartState() override;

    void onSceneMove(const zorvi::event::SceneEvent& event);
    void onShaftOpenedTouch();
    bool lampsTurnedOn() const;
};

}  // namespace game
