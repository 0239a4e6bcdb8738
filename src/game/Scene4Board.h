// The planning board close-up: its birthday card, cake and safe plan speak through their lines alone.
#pragma once

#include <string>

#include "zorvi/gameplay/SceneController.h"

namespace game {

class Scene4Board : public zorvi::gameplay::SceneController {
public:
    std::string className() const override { return "Scene4Board"; }
};

}  // namespace game
