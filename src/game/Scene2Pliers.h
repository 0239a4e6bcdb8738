// The close-up behind the storage room's hole, reached by the watch-hook: the pliers, taken once.
#pragma once

#include <string>

#include "game/SceneScript.h"

namespace game {

class Scene2Pliers : public SceneScript {
public:
    std::string className() const override { return "Scene2Pliers"; }

private:
    void bindHandlers() override;
    void applyStartState() override;

    void onPliersTouch();
};

}  // namespace game
