/*
 * Plays the closing sound on a will-move event whose old scene is this one; moves from other
 * scenes stay silent.
 */
#include "game/Scene5Yearbook.h"

#include "game/Audio.h"
#include "zorvi/event/SceneEvent.h"
#include "zorvi/model/Scene.h"

namespace game {

void Scene5Yearbook::bindHandlers() {
    onWillMove([this](const zorvi::event::SceneEvent& event) { onSceneZoomedOut(event); });
}

void Scene5Yearbook::onSceneZoomedOut(const zorvi::event::SceneEvent& event) {
    if (scene()->equals(event.oldScene)) play(Audio::YEARBOOK_CLOSE);
}

}  // namespace game
