// The Boss's school yearbook, open: its entries speak through their lines alone; leaving it closes the
// book with a sound.
#pragma once

#include <string>

#include "game/SceneScript.h"

namespace game {

class Scene5Yearbook : public SceneScript {
public:
    std::string className() const override { return "Scene5Yearbook"; }

private:
    void bindHandlers() override;

    void onSceneZoomedOut(const zorvi::event::SceneEvent& event);
};

}  // namespace game
