// The root of the game state, and the hub through which managers, views and scripts reach one another.
//
// init starts a new game, or one whose attributes a save has just filled, in a fixed order: languages,
// platform, skin, view factory and game view, in-game menu, dialogue manager, inventory, the modal,
// description and animation managers, sounds, the save timer, then the scenes (imported from their
// movies, or the restored navigator) with one scene script each, on the television the remote control's
// focus navigation, and "complete". A restored game
// announces "complete" from within init, a new game once its last scene movie is imported, so subscribe
// before calling init.
//
// Constructing a game registers the state classes' type strings, so that a save can be read into it.
// Who owns what while a game runs (docs/ownership.md): the context owns the game and the models below it;
// the game owns what runs it (its managers, its view factory and its views); whatever refers back to the
// game, a model or a view does so without owning it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Value.h"
#include "zorvi/model/GameAttributes.h"

namespace runtime {
class DisplayObject;
class Event;
class Stage;
class Timer;
class TransformGestureEvent;
}  // namespace runtime
namespace zorvi::gameplay {
class AnimationManager;
class AssetManager;
class DescriptionManager;
class GameSettings;
class InGameMenu;
class KeyboardHighlights;
class ModalManager;
class SceneParser;
class ViewFactory;
}  // namespace zorvi::gameplay
namespace zorvi::view::base {
class GameView;
}

namespace zorvi::model {

class Game : public GameAttributes {
public:
    // Announced, without payload, once the scenes, their scripts and the save timer are ready.
    static inline const std::string COMPLETE = "complete";
    // Seconds of the pinch zoom's tween.
    static constexpr double ZOOM_IN_OUT_SPEED = 0.1;
    // The scene container's horizontal scale above which it counts as zoomed in.
    static constexpr double ZOOM_THRESHOLD = 1.5;
    static constexpr double ZOOM_FACTOR = 2;
    // Pointer input stays off this long after a gesture ends.
    static constexpr double GESTURE_INPUT_PAUSE_MS = 500;

    Game();
    ~Game() override;

    // Starts the game on the catalogue, the settings and the display surface. Each failure of the start
    // throws its message; what was done before it stays done. The game must be owned by a shared_ptr and
    // belong to a context.
    void init(std::shared_ptr<gameplay::AssetManager> assetManager, std::shared_ptr<gameplay::GameSettings> settings,
              const std::shared_ptr<runtime::Stage>& stage);

    // Writes the save now, to the settings' gameSaveLocation; while saves are held, once the last hold
    // is released.
    void save();
    // A scripted step that waits (for the end of a sound) holds saves back meanwhile, so that no save
    // holds it half done: a save asked for (the autosave, the hints icon, the save key) is written as soon
    // as the last hold is released -- unless a step was abandoned (its sound stopped before its end, as
    // all sound is at the game's end), which leaves its state half done. Releasing more often than
    // holding does nothing.
    void holdSaves() { ++saveHolds_; }
    void releaseSaves(bool stepFinished = true);
    bool savesHeld() const { return saveHolds_ > 0; }
    // Ends the game for good: the gesture, pointer-leave, frame and autosave handlers go, the save is
    // deleted, and the game view leaves the display. The application's activate and deactivate handlers,
    // the managers, views and scripts stay.
    void remove();
    // All pointer input off on the scene, description, inventory, dialog, modal and menu layers, or back
    // on. A switch, not a count: one unlock enables what any number of locks disabled. Only the layers'
    // own switches change, so a child that its model disabled stays disabled.
    void lock();
    void unlock();

    // Replaces the record of the key (moving it to the end of sharedData) or appends one.
    void addSharedData(const std::string& key, runtime::Value value);
    // The value of the key's record; none without one.
    runtime::Value getSharedData(const std::string& key) const;

    const std::shared_ptr<gameplay::GameSettings>& settings() const { return settings_; }
    const std::shared_ptr<view::base::GameView>& view() const { return view_; }
    const std::shared_ptr<gameplay::AssetManager>& assetManager() const { return assetManager_; }
    // The display surface given to init; none before, or once it is gone.
    std::shared_ptr<runtime::Stage> stage() const { return stage_.lock(); }
    const std::shared_ptr<gameplay::ViewFactory>& viewFactory() const { return viewFactory_; }
    const std::shared_ptr<gameplay::ModalManager>& modalManager() const { return modalManager_; }
    const std::shared_ptr<gameplay::DescriptionManager>& descriptionManager() const { return descriptionManager_; }
    const std::shared_ptr<gameplay::AnimationManager>& animationManager() const { return animationManager_; }
    const std::shared_ptr<gameplay::InGameMenu>& inGameMenu() const { return inGameMenu_; }
    // The remote control's focus navigation, made once the scenes are ready; none but on the television.
    const std::shared_ptr<gameplay::KeyboardHighlights>& keyboardHighlights() const { return keyboardHighlights_; }

    // Keeps the view of one of the game's models for as long as the game lives, on screen or not: a scene's
    // view while another scene is shown, an item's close-up while the item is not selected. Models refer to
    // their views weakly, so a view that leaves the view tree for a while is owned here. One view per
    // model: keeping another replaces it, keeping none lets it go.
    void keepView(const Tavik::ManagedObject& model, std::shared_ptr<runtime::DisplayObject> view);

private:
    void initLanguages();
    void checkPlatform() const;
    void readSkin();
    void initManagers();
    void registerSounds() const;
    void createSaveTimer();
    void importScenes();
    void onScenesParsed();
    void makeSceneControllers();
    void createKeyboardHighlights();
    void startSaving();
    void installDeviceHandlers();
    void installFrameAndPointerLeaveHandlers();

    void onSave();
    void onEnterFrame();
    void onZoom(const runtime::TransformGestureEvent& gesture);
    void onPan(const runtime::TransformGestureEvent& gesture);
    // Pointer input off for everything on the display surface, and back on 500 ms after a gesture's end.
    void pausePointerInput();
    void resumePointerInputLater();
    void switchLayers(bool enabled);
    std::weak_ptr<Game> self();

    std::shared_ptr<gameplay::AssetManager> assetManager_;
    std::shared_ptr<gameplay::GameSettings> settings_;
    // Owned by its host; the game's handlers on it are removed by remove.
    std::weak_ptr<runtime::Stage> stage_;
    std::shared_ptr<gameplay::ViewFactory> viewFactory_;
    std::shared_ptr<view::base::GameView> view_;
    std::shared_ptr<gameplay::InGameMenu> inGameMenu_;
    std::shared_ptr<gameplay::ModalManager> modalManager_;
    std::shared_ptr<gameplay::DescriptionManager> descriptionManager_;
    std::shared_ptr<gameplay::AnimationManager> animationManager_;
    std::shared_ptr<gameplay::KeyboardHighlights> keyboardHighlights_;
    // Only while a new game's scene movies are imported.
    std::shared_ptr<gameplay::SceneParser> sceneParser_;
    std::shared_ptr<runtime::Timer> saveTimer_;
    runtime::ListenerHandle saveHandler_;
    runtime::ListenerHandle zoomHandler_;
    runtime::ListenerHandle panHandler_;
    runtime::ListenerHandle pointerLeaveHandler_;
    runtime::ListenerHandle frameHandler_;
    // Whether the pan under way turned pointer input off, so that its end turns it on again whatever the
    // zoom is by then.
    bool panPausedInput_ = false;
    int saveHolds_ = 0;
    // A save asked for while held; never again once the game has ended.
    bool saveWanted_ = false;
    bool removed_ = false;

    // By the model's address: the models whose views are kept (scenes, items) stay in the context for the
    // whole game, so an address names one model for as long as its entry is here.
    std::unordered_map<const Tavik::ManagedObject*, std::shared_ptr<runtime::DisplayObject>> keptViews_;
};

using GamePtr = std::shared_ptr<Game>;

}  // namespace zorvi::model
