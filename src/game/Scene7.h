// The cat's close-up, entered from the cell and from the command room: her collar carries the cell key,
// given when its line closes, and the tag with her name.
#pragma once

#include <string>

#include "game/SceneScript.h"

namespace game {

class Scene7 : public SceneScript {
public:
    std::string className() const override { return "Scene7"; }

private:
    void bindHandlers() override;

    void onDialogClose(const std::string& line);
};

}  // namespace game
