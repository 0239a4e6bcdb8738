// Moves and zooms between the scenes; the last entry of the scene stack is the current scene.
#pragma once

#include <memory>
#include <string>

#include "zorvi/model/SceneNavigatorAttributes.h"

namespace zorvi::view::base {
class SceneNavigatorView;
}

namespace zorvi::model {

class Game;

class SceneNavigator : public SceneNavigatorAttributes {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.SceneNavigator";

    // In the scene layer, which owns it.
    std::shared_ptr<view::base::SceneNavigatorView> view() const { return view_.lock(); }

private:
    // The game given to init; not owned (docs/ownership.md).
    std::weak_ptr<Game> game_;
    std::weak_ptr<view::base::SceneNavigatorView> view_;
};

using SceneNavigatorPtr = std::shared_ptr<SceneNavigator>;

}  // namespace zorvi::model
