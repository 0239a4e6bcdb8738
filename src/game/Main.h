// The program's entry object. Once it is on the display surface, it shows the surface unscaled from its
// top-left corner, measures the screen for the game's 640 x 480 design, and builds the menu on its
// background.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/Sprite.h"

namespace game {

class Menu;

class Main : public runtime::Sprite {
public:
    static constexpr double DESIGN_WIDTH = 640;
    static constexpr double DESIGN_HEIGHT = 480;

    Main();

    // None until the entry object is on the display surface.
    const std::shared_ptr<Menu>& menu() const { return menu_; }

    std::string className() const override { return "Main"; }

private:
    void start();

    runtime::ListenerHandle addedToStage_;
    std::shared_ptr<Menu> menu_;
};

}  // namespace game
