/*
 * Turns touches in the hub into scene moves and, on arrival, reads the lamps to decide whether the
 * shaft is open. Room scripts light a lamp by making it visible here, so the lamps' visibility is
 * the state shared between them and this script. Once all are visible, the closed shaft's hot spot
 * gives way to the opened one, whose release leads to the outro and the removal of the game.
 */
#include "game/Scene6.h"

#include <vector>

#include "game/Outro.h"
#include "game/Scenes.h"
#include "runtime/sound/SoundPlayer.h"
#include "zorvi/event/SceneEvent.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"

namespace game {

namespace {

const std::string SHAFT_CLOSED = "shaftClosed";
const std::string SHAFT_OPENED = "shaftOpened";
const std::string SHAFT_OPEN = "shaftOpen";
// Lit by the rooms' puzzles; all four open the shaft.
const std::vector<std::string> LAMPS{"lamp1", "lamp2", "lamp3", "lamp4"};

// What the rooms change, shown by their scripts.
const std::vector<std::string> ROOM_TRACES{"bridgeDown", "lasersOff", "noLeg",   "noWatch",    "noPen",
                                           "pictureMoved", "noGlasses", "newWire", "fridgeOpen", SHAFT_OPEN};

}  // namespace

void Scene6::bindHandlers() {
    const std::pair<std::string, std::string> rooms[] = {{"personel", Scenes::SCENE_5},
                                                         {"storage", Scenes::SCENE_2},
                                                         {"command", Scenes::SCENE_3},
                                                         {"planning", Scenes::SCENE_4}};
    for (const auto& [area, room] : rooms) {
        // The room name is captured by value, since the table ends with this method while the
        // handler lives on.
        onRelease(area, [this, room] { sceneNavigator()->zoomScene(room); });
    }
    onRelease(SHAFT_OPENED, [this] { onShaftOpenedTouch(); });
    onMovedToScene([this](const zorvi::event::SceneEvent& event) { onSceneMove(event); });
}

void Scene6::applyStartState() {
    for (const std::string& trace : ROOM_TRACES) hideAndDisable(trace);
    disable(SHAFT_OPENED);
    for (const std::string& lamp : LAMPS) hide(lamp);
}

void Scene6::onSceneMove(const zorvi::event::SceneEvent& event) {
    // The navigator announces arrivals in other scenes too, so those are filtered out first.
    if (!scene()->equals(event.newScene) || !lampsTurnedOn()) return;
    show(SHAFT_OPEN);
    disable(SHAFT_CLOSED);
    enable(SHAFT_OPENED);
}

bool Scene6::lampsTurnedOn() const {
    for (const std::string& lamp : LAMPS) {
        if (!object(lamp)->visible()) return false;
    }
    return true;
}

void Scene6::onShaftOpenedTouch() {
    // Disabled first, so that a second release cannot start the outro again.
    disable(SHAFT_OPENED);
    runtime::SoundPlayer::current().stopAll();
    const auto running = game();
    running->lock();
    // Stays subscribed: the game ends with the outro.
    std::weak_ptr<zorvi::model::Game> ending = running;
    // Listening starts before play, so the completion cannot be missed.
    animationManager()->addEventListener(zorvi::gameplay::AnimationManager::COMPLETE, [ending](runtime::Event&) {
        if (auto game = ending.lock()) game->remove();
    });
    animationManager()->play(zorvi::gameplay::CutSceneClass([] { return std::make_shared<Outro>(); }));
}

}  // namespace game
