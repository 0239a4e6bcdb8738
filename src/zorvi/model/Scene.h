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

    // Kept by the game (Game::keepView), and held by the navigator's scene container while shown.
    std::shared_ptr<view::base::SceneView> view() const { return view_.lock(); }

    // False for a scene just built from its movie, true for one restored from a save: a scene script sets
    // the starting state only when it is false.
    bool loaded() const { return loaded_; }
    void loaded(bool loaded) { loaded_ = loaded; }

    // The scene owns its script; the script refers to the scene and the game weakly.
    const std::shared_ptr<gameplay::SceneController>& controller() const { return controller_; }
    void controller(std::shared_ptr<gameplay::SceneController> controller) { controller_ = std::move(controller); }

private:
    std::weak_ptr<view::base::SceneView> view_;
    // The game given to init; not owned (docs/ownership.md).
    std::weak_ptr<Game> game_;
    bool loaded_ = true;
    std::shared_ptr<gameplay::SceneController> controller_;
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace zorvi::model
