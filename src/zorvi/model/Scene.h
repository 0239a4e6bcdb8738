// A scene of the game, built from its scene movie or restored from a save, with its view and script.
#pragma once

#include <memory>
#include <string>

#include "zorvi/model/SceneAttributes.h"

namespace zorvi::gameplay {
class SceneController;
}
namespace zorvi::view::base {
class SceneView;
}

namespace zorvi::model {

class Game;

class Scene : public SceneAttributes {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.Scene";

    const std::shared_ptr<view::base::SceneView>& view() const { return _view; }

    // False for a scene just built from its movie, true for one restored from a save: a scene script sets
    // the starting state only when it is false.
    bool loaded() const { return _loaded; }
    void loaded(bool loaded) { _loaded = loaded; }

    // The scene owns its script; the script must refer back to the scene weakly.
    const std::shared_ptr<gameplay::SceneController>& controller() const { return _controller; }
    void controller(std::shared_ptr<gameplay::SceneController> controller) { _controller = std::move(controller); }

private:
    std::shared_ptr<view::base::SceneView> _view;
    std::weak_ptr<Game> _game;
    bool _loaded = true;
    std::shared_ptr<gameplay::SceneController> _controller;
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace zorvi::model
