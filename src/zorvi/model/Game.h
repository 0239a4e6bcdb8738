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

    const std::shared_ptr<view::base::GameView>& view() const { return _view; }
    const std::shared_ptr<gameplay::GameSettings>& settings() const { return _settings; }
    const std::shared_ptr<gameplay::AssetManager>& assetManager() const { return _assetManager; }
    const std::shared_ptr<runtime::Stage>& stage() const { return _stage; }
    const std::shared_ptr<view::ViewFactory>& viewFactory() const { return _viewFactory; }
    const std::shared_ptr<gameplay::ModalManager>& modalManager() const { return _modalManager; }
    const std::shared_ptr<gameplay::DescriptionManager>& descriptionManager() const { return _descriptionManager; }
    const std::shared_ptr<gameplay::AnimationManager>& animationManager() const { return _animationManager; }
    const std::shared_ptr<gameplay::InGameMenu>& inGameMenu() const { return _inGameMenu; }
    // None unless the platform is "platformTv".
    const std::shared_ptr<gameplay::KeyboardHighlights>& keyboardHighlights() const { return _keyboardHighlights; }

private:
    std::shared_ptr<view::base::GameView> _view;
    std::shared_ptr<gameplay::GameSettings> _settings;
    std::shared_ptr<gameplay::AssetManager> _assetManager;
    std::shared_ptr<runtime::Stage> _stage;
    std::shared_ptr<view::ViewFactory> _viewFactory;
    std::shared_ptr<gameplay::ModalManager> _modalManager;
    std::shared_ptr<gameplay::DescriptionManager> _descriptionManager;
    std::shared_ptr<gameplay::AnimationManager> _animationManager;
    std::shared_ptr<gameplay::InGameMenu> _inGameMenu;
    std::shared_ptr<gameplay::KeyboardHighlights> _keyboardHighlights;
    std::shared_ptr<runtime::Timer> _saveTimer;
};

using GamePtr = std::shared_ptr<Game>;

}  // namespace zorvi::model
