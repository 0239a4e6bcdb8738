// The base of the game's scene scripts: what several of them do alike, on top of the engine's script base.
//
// Binding announces "init"; onSceneControllerInit then stops listening, lets the script bind its handlers
// (bindHandlers) and, for a scene built from its movie, apply its start state (applyStartState); a scene
// restored from a save keeps its attributes (restoreState may mend what a save cannot hold). Every handler
// given here holds the script weakly and does nothing once the script is gone. The scripts keep no state
// of their own: everything they change is an attribute of the saved game.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/time/Scheduler.h"
#include "zorvi/gameplay/SceneController.h"

namespace runtime {
class MovieClip;
}
namespace zorvi::event {
class SceneEvent;
}

namespace game {

class SceneScript : public zorvi::gameplay::SceneController {
public:
    SceneScript();

    // The handler of the script's own "init": runs once per game start, new or continued.
    void onSceneControllerInit();

protected:
    using Handler = std::function<void()>;
    using LineHandler = std::function<void(const std::string& line)>;
    using SceneMoveHandler = std::function<void(const zorvi::event::SceneEvent& event)>;

    // Attaches the script's touch handlers and listeners; runs on every game start.
    virtual void bindHandlers() = 0;
    // The scene's state in a new game.
    virtual void applyStartState() {}
    // A continued game: what a save cannot hold (a clip playing, an angle in mid-turn).
    virtual void restoreState() {}

    // A pointer release on the bound scene's hot spot of that name.
    void onRelease(const std::string& hotSpot, Handler handler);
    // Every closing dialogue, with the key of its last line.
    void onDialogClosed(LineHandler handler);
    // Every arrival the scene navigator announces ("movedToScene").
    void onMovedToScene(SceneMoveHandler handler);
    // Every transition's start the scene navigator announces ("willMoveToScene").
    void onWillMove(SceneMoveHandler handler);
    // After the delay, unless the script is gone by then.
    runtime::TimerId after(double seconds, Handler handler);

    // The bound scene's object of that name hidden and untouchable.
    void hideAndDisable(const std::string& object);
    // The bound scene's hot spot of that name touchable or not.
    void setHotSpotEnabled(const std::string& hotSpot, bool enabled);
    void enable(const std::string& hotSpot) { setHotSpotEnabled(hotSpot, true); }
    void disable(const std::string& hotSpot) { setHotSpotEnabled(hotSpot, false); }
    // The bound scene's object (hot spot) of that name; a StateError naming both when the movie lacks it.
    std::shared_ptr<zorvi::model::SceneObject> object(const std::string& name) const;
    std::shared_ptr<zorvi::model::HotSpot> hotSpot(const std::string& name) const;
    // The picture of the bound scene's object of that name, a clip with numbered frames.
    runtime::MovieClip& clip(const std::string& object) const;
    // The object of that name shown in every scene that has one.
    void showEverywhere(const std::string& object);
    // The object (hot spot) of that name in the named scene.
    std::shared_ptr<zorvi::model::SceneObject> objectIn(const std::string& scene, const std::string& name) const;
    std::shared_ptr<zorvi::model::HotSpot> hotSpotIn(const std::string& scene, const std::string& name) const;
    // The hub's object of that name.
    std::shared_ptr<zorvi::model::SceneObject> hubObject(const std::string& name) const;
    // Shows the hub's lamp of that name and plays "LampTurnedOn".
    void turnOnHubLamp(const std::string& lamp);

    // Plays a named sound once.
    void play(const std::string& sound) const;
    // Plays a named sound once and continues when it has ended; the game's saves wait meanwhile
    // (SoundWait), so that no save holds the step half done.
    void playThen(const std::string& sound, Handler continuation);
    // As playThen, with all input off until the sound has ended: the continuation runs with input on.
    void playLockedThen(const std::string& sound, Handler continuation);

private:
    std::shared_ptr<zorvi::model::Scene> sceneNamed(const std::string& name) const;
    // The handler, called only while this script still lives.
    Handler guarded(Handler handler);
    void onNavigatorEvent(const std::string& type, SceneMoveHandler handler);

    runtime::ListenerHandle initHandler_;
};

}  // namespace game
