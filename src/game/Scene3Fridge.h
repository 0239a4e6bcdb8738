// The open fridge: the acid.
#pragma once

#include <string>

#include "game/SceneScript.h"

namespace game {

class Scene3Fridge : public SceneScript {
public:
    std::string className() const override { return "Scene3Fridge"; }

private:
    void bindHandlers() override;
    void applyStartState() override;

    void onAcidTouch();
};

}  // namespace game
