// The root of the game state, and the hub through which managers, views and scripts reach one another.
//
// Constructing a game registers the state classes' type strings, so that a save can be read into it.
#pragma once

#include <memory>

#include "zorvi/model/GameAttributes.h"

namespace runtime {
class Stage;
class Timer;
}  // namespace runtime
namespace zorvi::gameplay {
class AnimationManager;
class AssetManager;
class DescriptionManager;
class GameSettings;
class InGameMenu;
class KeyboardHighlights;
class ModalManager;
}  // namespace zorvi::gameplay
namespace zorvi::view {
class ViewFactory;
}
namespace zorvi::view::base {
class GameView;
}

namespace zorvi::model {

class Game : public GameAttributes {
public:
    Game();

    const std::shared_ptr<view::base::GameView>& view() const { return view_; }
    const std::shared_ptr<gameplay::GameSettings>& settings() const { return settings_; }
    const std::shared_ptr<gameplay::AssetManager>& assetManager() const { return assetManager_; }
    const std::shared_ptr<runtime::Stage>& stage() const { return stage_; }
    const std::shared_ptr<view::ViewFactory>& viewFactory() const { return viewFactory_; }
    const std::shared_ptr<gameplay::ModalManager>& modalManager() const { return modalManager_; }
    const std::shared_ptr<gameplay::DescriptionManager>& descriptionManager() const { return descriptionManager_; }
    const std::shared_ptr<gameplay::AnimationManager>& animationManager() const { return animationManager_; }
    const std::shared_ptr<gameplay::InGameMenu>& inGameMenu() const { return inGameMenu_; }
    // None unless the platform is "platformTv".
    const std::shared_ptr<gameplay::KeyboardHighlights>& keyboardHighlights() const { return keyboardHighlights_; }

private:
    std::shared_ptr<view::base::GameView> view_;
    std::shared_ptr<gameplay::GameSettings> settings_;
    std::shared_ptr<gameplay::AssetManager> assetManager_;
    std::shared_ptr<runtime::Stage> stage_;
    std::shared_ptr<view::ViewFactory> viewFactory_;
    std::shared_ptr<gameplay::ModalManager> modalManager_;
    std::shared_ptr<gameplay::DescriptionManager> descriptionManager_;
    std::shared_ptr<gameplay::AnimationManager> animationManager_;
    std::shared_ptr<gameplay::InGameMenu> inGameMenu_;
    std::shared_ptr<gameplay::KeyboardHighlights> keyboardHighlights_;
    std::shared_ptr<runtime::Timer> saveTimer_;
};

using GamePtr = std::shared_ptr<Game>;

}  // namespace zorvi::model
