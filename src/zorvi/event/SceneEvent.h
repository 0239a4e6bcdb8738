// Announcements of the scene navigator around a move between scenes.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/Event.h"

namespace zorvi::model {
class Scene;
}

namespace zorvi::event {

class SceneEvent : public runtime::Event {
public:
    static inline const std::string WILL_MOVE_TO_SCENE = "willMoveToScene";
    static inline const std::string MOVED_TO_SCENE = "movedToScene";

    using runtime::Event::Event;

    // The scene left: none for the first scene shown and for the scene announced after a restore.
    std::shared_ptr<model::Scene> oldScene;
    std::shared_ptr<model::Scene> newScene;
};

}  // namespace zorvi::event
