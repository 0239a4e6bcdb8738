/*
 * Runs the start sequence of a scene script and gives it guarded ways to listen, wait and play,
 * plus lookups that throw when a name is missing. The constructor only listens for the init event;
 * the derived script's hooks run when that event arrives. Callbacks given by the scripts are
 * checked against a weak pointer before they run, because the views, managers and timers holding
 * them may outlive the script. Lookups of a single thing go through present, so a wrong name fails
 * at the call with a message instead of as a null pointer later.
 */
#include "game/SceneScript.h"

#include "game/Audio.h"
#include "game/Scenes.h"
#include "game/SoundWait.h"
#include "runtime/core/Errors.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/sound/SoundPlayer.h"
#include "runtime/time/Scheduler.h"
#include "zorvi/event/DialogEvent.h"
#include "zorvi/event/SceneEvent.h"
#include "zorvi/model/DialogManager.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"

namespace game {

namespace {

// The thing, or a StateError with the message when a movie lacks it.
template <class Thing>
std::shared_ptr<Thing> present(std::shared_ptr<Thing> thing, const std::function<std::string()>& missing) {
    if (thing == nullptr) throw runtime::StateError(missing());
    return thing;
}

// The message for a scene that lacks the named child.
std::string missingChild(const zorvi::model::Scene& scene, const char* kind, const std::string& name) {
    return scene.name().value_or("") + " has no " + kind + " named " + name + ".";
}

}  // namespace

SceneScript::SceneScript() {
    // No other set-up can happen here: in a constructor the derived overrides are not reachable
    // yet and weak_from_this is still empty, so guarded handlers would never run.
    initHandler_ = addEventListener(INIT, [this](runtime::Event&) { onSceneControllerInit(); });
}

void SceneScript::onSceneControllerInit() {
    removeEventListener(initHandler_);
    bindHandlers();
    // Listeners are bound on both paths, since a save holds attributes and not handlers; only the
    // start state is skipped, as it would overwrite the restored progress.
    if (scene()->loaded()) {
        restoreState();
    } else {
        applyStartState();
    }
}

SceneScript::Handler SceneScript::guarded(Handler handler) {
    std::weak_ptr<runtime::Object> self = weak_from_this();
    return [self, handler = std::move(handler)] {
        if (self.lock()) handler();
    };
}

void SceneScript::onRelease(const std::string& hotSpotName, Handler handler) {
    // The listener sits on the hot spot's view, so the view must exist when the handler is bound.
    present(hotSpot(hotSpotName)->view(), [&] {
        return hotSpotName + " has no view.";
    })->addEventListener(runtime::MouseEvent::MOUSE_UP, [call = guarded(std::move(handler))](runtime::Event&) {
        call();
    });
}

void SceneScript::onDialogClosed(LineHandler handler) {
    std::weak_ptr<runtime::Object> self = weak_from_this();
    dialogManager()->on<zorvi::event::DialogEvent>(
        zorvi::event::DialogEvent::DIALOG_CLOSED,
        [self, handler = std::move(handler)](zorvi::event::DialogEvent& event) {
            // A dialogue that closes without a line reaches the handler as an empty text.
            if (self.lock()) handler(event.line.value_or(""));
        });
}

void SceneScript::onMovedToScene(SceneMoveHandler handler) {
    onNavigatorEvent(zorvi::event::SceneEvent::MOVED_TO_SCENE, std::move(handler));
}

void SceneScript::onWillMove(SceneMoveHandler handler) {
    onNavigatorEvent(zorvi::event::SceneEvent::WILL_MOVE_TO_SCENE, std::move(handler));
}

void SceneScript::onNavigatorEvent(const std::string& type, SceneMoveHandler handler) {
    std::weak_ptr<runtime::Object> self = weak_from_this();
    sceneNavigator()->on<zorvi::event::SceneEvent>(type, [self, handler = std::move(handler)](zorvi::event::SceneEvent& event) {
        if (self.lock()) handler(event);
    });
}

runtime::TimerId SceneScript::after(double seconds, Handler handler) {
    // The scheduler counts in milliseconds: 0.5 seconds becomes 500.
    return runtime::Scheduler::current().after(seconds * 1000, guarded(std::move(handler)));
}

void SceneScript::hideAndDisable(const std::string& name) {
    const auto found = object(name);
    // These are two separate attributes, so showEverywhere, which sets only visible, does not make
    // the object touchable again.
    found->visible(false);
    found->mouseEnabled(false);
}

void SceneScript::setHotSpotEnabled(const std::string& name, bool enabled) { hotSpot(name)->mouseEnabled(enabled); }

std::shared_ptr<zorvi::model::SceneObject> SceneScript::object(const std::string& name) const {
    const auto bound = scene();
    return present(bound->objectByName(name), [&] { return missingChild(*bound, "object", name); });
}

std::shared_ptr<zorvi::model::HotSpot> SceneScript::hotSpot(const std::string& name) const {
    const auto bound = scene();
    return present(bound->hotSpotByName(name), [&] { return missingChild(*bound, "hot spot", name); });
}

// The reference owns nothing and must not be kept beyond the life of the clip.
runtime::MovieClip& SceneScript::clip(const std::string& name) const {
    return *present(object(name)->view(), [&] { return name + " has no picture."; });
}

void SceneScript::showEverywhere(const std::string& name) {
    // An empty result shows nothing and throws nothing, unlike the lookup through object.
    for (const auto& found : objectsByName(name)) found->visible(true);
}

std::shared_ptr<zorvi::model::SceneObject> SceneScript::objectIn(const std::string& sceneName,
                                                                 const std::string& name) const {
    const auto found = sceneNamed(sceneName);
    return present(found->objectByName(name), [&] { return missingChild(*found, "object", name); });
}

std::shared_ptr<zorvi::model::HotSpot> SceneScript::hotSpotIn(const std::string& sceneName,
                                                              const std::string& name) const {
    const auto found = sceneNamed(sceneName);
    return present(found->hotSpotByName(name), [&] { return missingChild(*found, "hot spot", name); });
}

std::shared_ptr<zorvi::model::SceneObject> SceneScript::hubObject(const std::string& name) const {
    return objectIn(Scenes::SCENE_6, name);
}

std::shared_ptr<zorvi::model::Scene> SceneScript::sceneNamed(const std::string& name) const {
    return present(sceneNavigator()->sceneByName(name), [&] { return "Scene with name " + name + " does not exist."; });
}

void SceneScript::turnOnHubLamp(const std::string& lamp) {
    // Scene6 reads this flag at the next arrival in the hub to see whether the shaft opens.
    hubObject(lamp)->visible(true);
    play(Audio::LAMP_TURNED_ON);
}

void SceneScript::play(const std::string& sound) const { runtime::SoundPlayer::current().play(sound); }

void SceneScript::playThen(const std::string& sound, Handler continuation) {
    // If the script is gone when the sound ends, the guard skips the continuation, but SoundWait
    // still releases the saves.
    SoundWait::playThen(*game(), sound, guarded(std::move(continuation)));
}

void SceneScript::playLockedThen(const std::string& sound, Handler continuation) {
    game()->lock();
    playThen(sound, [this, continuation = std::move(continuation)] {
        // Input comes back before the continuation, so that a continuation calling playLockedThen
        // again keeps its own lock.
        game()->unlock();
        continuation();
    });
}

}  // namespace game
