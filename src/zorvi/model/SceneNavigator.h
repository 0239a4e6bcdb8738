// Moves and zooms between the scenes; the last entry of the scene stack is the current scene.
//
// The bottom entry of the stack is the location the player moved to, each further entry a close-up zoomed
// into from the entry below; each entry keeps, in sceneAnimations, whether it was entered with a fade, and
// leaving it fades the same way. Every change is announced with "willMoveToScene" and "movedToScene".
//
// A move, zoom or zoom-out asked for while a transition is still running waits for it (and for those asked
// for before it) to end, then runs; so the announcements always come in the order of the requests.
//
// Where the host has a picture warm-up, the navigator has it rasterise, off the main thread, the scenes the
// player can reach next, so that their first frame paints from the raster cache: the scene a fade goes to,
// from the moment it is asked for, while the old scene fades out (the swap waits a few frames at most for
// it); the scene the back button returns to, whenever a close-up comes to the top (leaving a close-up that
// was entered without a fade is instant); a new game's first scene, while the intro covers it. Which
// scenes a script will move to, the engine cannot know, and a move without a fade shows its scene at once.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "runtime/movie/PictureWarmUp.h"
#include "zorvi/model/SceneNavigatorAttributes.h"

namespace Tavik {
class ManagedObjectId;
}
namespace zorvi::view::base {
class SceneNavigatorView;
class SceneView;
}  // namespace zorvi::view::base

namespace zorvi::model {

class Game;
class Scene;

class SceneNavigator : public SceneNavigatorAttributes {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.SceneNavigator";
    // Seconds of each half of an animated transition: the old scene fading out, the new one fading in.
    static constexpr double TRANSITION_TIME = 0.25;
    // Frames that a fade's swap waits at most, once the old scene has faded out, for the new scene's
    // pictures to be rasterised.
    static constexpr int MAX_SWAP_HOLD_FRAMES = 3;

    // Builds the view in the game's scene layer, initialises every scene in order, syncs the back button
    // and, when a scene is current (a restored game), shows it and announces "movedToScene" without an
    // old scene. Called once per start by the game.
    void init(const std::shared_ptr<Game>& game);

    // Replaces the whole stack by the named scene; nothing when it is the current scene. The first move
    // of a new game only shows the scene and announces "movedToScene". An ArgumentError "Scene with
    // name ... does not exist." for a name that no scene bears.
    void moveToScene(const std::string& name, bool animation = true);
    // Pushes the named scene as a close-up, also when it is already stacked. The same error as a move.
    void zoomScene(const std::string& name, bool animation = true);
    // Returns from the top close-up to the entry below, fading when that close-up was entered fading.
    // With fewer than two scenes stacked, a trace warning and nothing else. The back button calls it.
    void zoomOutLastScene();
    // Returns from the top count entries at once, fading when the lowest of them was entered fading.
    // With count entries or fewer stacked, the trace line "Too many scenes to zoom out!" and nothing else.
    void zoomOutMultipleScenes(int count);

    // More than one scene stacked.
    bool hasSceneZoomed() const;
    // The named scene stands at a stack position above the bottom.
    bool isSceneZoomed(const std::string& name) const;
    // The first scene of scenes with that name; none without one.
    std::shared_ptr<Scene> sceneByName(const std::string& name) const;
    bool isSceneCurrent(const std::string& name) const;
    // The scene the context holds under the identifier; none when it holds no scene there.
    std::shared_ptr<Scene> sceneById(const std::shared_ptr<Tavik::ManagedObjectId>& id) const;
    // The scene of the last stack entry; none with an empty stack.
    std::shared_ptr<Scene> currentScene() const;
    // The current scene's name, or "None".
    std::string currentSceneName() const;
    // While a transition runs: from its start until its "movedToScene" (animated) or its deselection (not).
    // The remote's focus marks wait for it, since a move without animation announces its arrival before
    // the new scene and the back button are in place.
    bool isInTransition() const { return inTransition_; }

    // In the scene layer, which owns it.
    std::shared_ptr<view::base::SceneNavigatorView> view() const { return view_.lock(); }

private:
    using Request = std::function<void()>;

    std::shared_ptr<Scene> existingScene(const std::string& name) const;
    // Runs the request now, or keeps it for when the running transition and those waiting have ended.
    void request(Request request);
    void runWaitingRequests();
    void push(const std::shared_ptr<Scene>& scene, bool animation);
    void makeSceneTransition(const std::shared_ptr<Scene>& oldScene, const std::shared_ptr<Scene>& newScene,
                             bool animation);
    // Swaps the faded-out scene for the new one and fades that in.
    void fadeIn(const std::shared_ptr<Scene>& oldScene, const std::shared_ptr<Scene>& newScene);
    void endAnimatedTransition(const std::shared_ptr<Scene>& oldScene, const std::shared_ptr<Scene>& newScene);
    // Takes the old scene's view out of the container, undoes a pinch zoom and puts the new one in.
    void swapViews(const std::shared_ptr<Scene>& oldScene, const std::shared_ptr<Scene>& newScene, double newAlpha);
    void centerScene(Scene& scene) const;
    // Has the host's picture warm-up, if any, rasterise the scene's view as the scene container shows it.
    runtime::PictureWarmUp::Batch warmUp(const Scene& scene) const;
    void warmUpSceneBelow() const;
    void syncBackButton() const;
    void announce(const std::string& type, const std::shared_ptr<Scene>& oldScene,
                  const std::shared_ptr<Scene>& newScene);
    std::shared_ptr<Game> game() const;
    // The view made by init; a StateError before.
    view::base::SceneNavigatorView& navigatorView() const;

    // The game given to init; not owned (docs/ownership.md).
    std::weak_ptr<Game> game_;
    std::weak_ptr<view::base::SceneNavigatorView> view_;
    bool inTransition_ = false;
    std::deque<Request> waiting_;
    // The pictures the running fade's new scene waits for.
    runtime::PictureWarmUp::Batch arriving_;
};

using SceneNavigatorPtr = std::shared_ptr<SceneNavigator>;

}  // namespace zorvi::model
