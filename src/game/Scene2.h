// The storage room: the spy watch, the pen gun and the chair leg at first; once the mirror on a stick
// turns the lasers aside, the wire and the button that lights the hub's lamp 2. The watch-hook thrown into
// its hole reaches the close-up behind it.
#pragma once

#include <string>

#include "game/SceneScript.h"

namespace game {

class Scene2 : public SceneScript {
public:
    std::string className() const override { return "Scene2"; }

private:
    void bindHandlers() override;
    void applyStartState() override;

    void onChairTouch();
    void onLasersTouch();
    void onButtonTouch();
    void onHoleTouch();
    void onDialogClose(const std::string& line);
};

}  // namespace game
