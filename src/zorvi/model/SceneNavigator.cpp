/*
 * Changes the shown scene by editing a stack of scene identifiers, with a parallel array of fade
 * flags, and then swapping the views to match. Moves and zooms are wrapped as requests that run at
 * once or wait in a queue while a transition runs. A request edits the stack first and then calls
 * makeSceneTransition, which either finishes before returning or goes on through tween callbacks
 * to fadeIn and endAnimatedTransition. Both ways clear inTransition_ before draining the queue.
 * init has to come first, since the moves need its view and its game.
 */
#include "zorvi/model/SceneNavigator.h"

#include "Tavik/ManagedObjectContext.h"
#include "Tavik/ManagedValue.h"
#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/time/Tween.h"
#include "zorvi/event/SceneEvent.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/ModelLists.h"
#include "zorvi/model/Scene.h"
#include "zorvi/util/Screen.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/SceneNavigatorView.h"
#include "zorvi/view/base/SceneView.h"

namespace zorvi::model {

namespace {

using Tavik::ManagedObjectId;
using Tavik::ManagedValue;

// Null for a null scene as well as for one whose view is gone, so a transition can start from no
// scene at all.
std::shared_ptr<view::base::SceneView> viewOf(const std::shared_ptr<Scene>& scene) {
    return scene ? scene->view() : nullptr;
}

void composite(const std::shared_ptr<Scene>& scene, runtime::BlendMode mode) {
    if (auto view = viewOf(scene)) view->setBlendMode(mode);
}

}  // namespace

void SceneNavigator::init(const std::shared_ptr<Game>& game) {
    game_ = game;
    auto view = game->viewFactory()->createSceneNavigatorView();
    view_ = view;
    std::weak_ptr<SceneNavigator> self = std::static_pointer_cast<SceneNavigator>(shared_from_this());
    view->backButton()->addEventListener(runtime::MouseEvent::MOUSE_UP, [self](runtime::Event&) {
        if (auto navigator = self.lock()) navigator->zoomOutLastScene();
    });
    game->view()->sceneContainer()->addChild(view);
    // Each scene builds its view here, so this has to precede centerScene and addChild, which use
    // the current scene's view.
    for (const ScenePtr& scene : elementsOf<Scene>(*scenes())) scene->init(game);
    syncBackButton();
    if (auto current = currentScene()) {
        centerScene(*current);
        view->sceneContainer()->addChild(current->view());
        warmUpSceneBelow();
        announce(event::SceneEvent::MOVED_TO_SCENE, nullptr, current);
    }
}

void SceneNavigator::moveToScene(const std::string& name, bool animation) {
    // Looked up before queueing, so that an unknown name throws to the caller even when the move
    // itself has to wait.
    auto scene = existingScene(name);
    request([this, scene, name, animation] {
        // Tested when the request runs, not when it is asked for: with a fade to B running and a
        // move to C waiting, a further move to B must still happen after C.
        if (isSceneCurrent(name)) return;
        auto current = currentScene();
        if (!current) {
            push(scene, animation);
            centerScene(*scene);
            // Rasterised while the intro plays over it.
            warmUp(*scene);
            navigatorView().sceneContainer()->addChild(scene->view());
            announce(event::SceneEvent::MOVED_TO_SCENE, nullptr, scene);
            return;
        }
        // current was read above because currentScene looks at the stack's last entry. Both arrays
        // are emptied and refilled together, so that each stack position keeps its own flag.
        sceneStack()->removeAllObjects();
        sceneStack()->push(std::make_shared<ManagedObjectId>(scene->contextId()->objectId()));
        sceneAnimations()->removeAllObjects();
        sceneAnimations()->push(std::make_shared<ManagedValue>(animation));
        makeSceneTransition(current, scene, animation);
    });
}

void SceneNavigator::zoomScene(const std::string& name, bool animation) {
    auto scene = existingScene(name);
    request([this, scene, animation] {
        // Read before the push, which makes the new scene current. It is null on an empty stack,
        // which the transition accepts.
        auto current = currentScene();
        push(scene, animation);
        makeSceneTransition(current, scene, animation);
    });
}

void SceneNavigator::zoomOutLastScene() {
    request([this] {
        // Checked inside the request, so that it counts what earlier requests left: of two quick
        // zoom-outs on a stack of 2, the second finds 1 and only traces.
        if (sceneStack()->length() < 2) {
            runtime::Trace::write("No close-up is open: there is no scene to zoom out of.");
            return;
        }
        auto current = currentScene();
        sceneStack()->pop();
        // Zooming out updates the button before the fade, whereas zooming in leaves that to the
        // end of the transition.
        syncBackButton();
        // The flag popped is that of the close-up being left, not of the scene returned to. A
        // missing flag means no fade.
        auto animation = std::static_pointer_cast<ManagedValue>(sceneAnimations()->pop());
        makeSceneTransition(current, currentScene(), animation && animation->booleanValue());
    });
}

void SceneNavigator::zoomOutMultipleScenes(int count) {
    request([this, count] {
        const std::int32_t height = sceneStack()->length();
        if (height <= count) {
            runtime::Trace::write("Too many scenes to zoom out!");
            return;
        }
        // Needed for removed.front() below, which requires at least one removed entry.
        if (count < 1) {
            runtime::Trace::write("Zooming out of " + std::to_string(count) + " scenes leaves the stack as it is.");
            return;
        }
        auto current = currentScene();
        // With 4 entries and a count of 2, positions 2 and 3 go from both arrays; position 1
        // becomes current, and the flag of position 2 decides the fade.
        sceneStack()->splice(height - count, count);
        syncBackButton();
        auto removed = sceneAnimations()->splice(height - count, count);
        auto lowest = std::static_pointer_cast<ManagedValue>(removed.front());
        makeSceneTransition(current, currentScene(), lowest && lowest->booleanValue());
    });
}

bool SceneNavigator::hasSceneZoomed() const { return sceneStack()->length() > 1; }

bool SceneNavigator::isSceneZoomed(const std::string& name) const {
    if (!hasSceneZoomed()) return false;
    auto scene = sceneByName(name);
    if (!scene) return false;
    // Starts at 1 because the bottom entry is no close-up; a scene that is at the bottom and also
    // zoomed into again still counts.
    for (std::int32_t position = 1; position < sceneStack()->length(); ++position) {
        auto id = std::static_pointer_cast<ManagedObjectId>(sceneStack()->objectAt(position));
        if (id->equals(*scene->contextId())) return true;
    }
    return false;
}

std::shared_ptr<Scene> SceneNavigator::sceneByName(const std::string& name) const {
    return firstNamed<Scene>(*scenes(), name);
}

bool SceneNavigator::isSceneCurrent(const std::string& name) const { return currentSceneName() == name; }

std::shared_ptr<Scene> SceneNavigator::sceneById(const std::shared_ptr<ManagedObjectId>& id) const {
    auto context = contextReference();
    return context ? std::dynamic_pointer_cast<Scene>(context->getManagedObjectById(id)) : nullptr;
}

std::shared_ptr<Scene> SceneNavigator::currentScene() const {
    auto last = sceneStack()->last();
    return last ? sceneById(std::static_pointer_cast<ManagedObjectId>(last)) : nullptr;
}

std::string SceneNavigator::currentSceneName() const {
    auto current = currentScene();
    return current ? current->name().value_or("") : "None";
}

std::shared_ptr<Scene> SceneNavigator::existingScene(const std::string& name) const {
    auto scene = sceneByName(name);
    if (!scene) throw runtime::ArgumentError("Scene with name " + name + " does not exist.");
    return scene;
}

void SceneNavigator::request(Request request) {
    // The queue is tested too because inTransition_ is already false while listeners hear of a
    // finished fade. A move they ask for then must not overtake those waiting.
    if (inTransition_ || !waiting_.empty()) {
        waiting_.push_back(std::move(request));
        return;
    }
    request();
}

void SceneNavigator::runWaitingRequests() {
    // A request that starts a fade sets inTransition_ and so stops the loop; endAnimatedTransition
    // resumes it. Each request leaves the queue before it runs, since a move without a fade calls
    // this method again from inside.
    while (!inTransition_ && !waiting_.empty()) {
        Request next = std::move(waiting_.front());
        waiting_.pop_front();
        next();
    }
}

void SceneNavigator::push(const std::shared_ptr<Scene>& scene, bool animation) {
    sceneStack()->push(std::make_shared<ManagedObjectId>(scene->contextId()->objectId()));
    sceneAnimations()->push(std::make_shared<ManagedValue>(animation));
}

// Expects the stack to be changed already. oldScene may be null, newScene may not.
void SceneNavigator::makeSceneTransition(const std::shared_ptr<Scene>& oldScene, const std::shared_ptr<Scene>& newScene,
                                         bool animation) {
    auto game = this->game();
    // Set before the announcement, so that a move asked for by a listener waits instead of
    // starting inside this one.
    inTransition_ = true;
    // Centred before the warm-up, which rasterises with the view's position at that moment.
    centerScene(*newScene);
    announce(event::SceneEvent::WILL_MOVE_TO_SCENE, oldScene, newScene);
    if (animation) {
        // Asked for once the scripts have heard of the move, so that what they change on it is rasterised too.
        arriving_ = warmUp(*newScene);
        // Released by endAnimatedTransition, once the new scene has faded in.
        game->lock();
        composite(oldScene, runtime::BlendMode::Layer);
        composite(newScene, runtime::BlendMode::Layer);
        std::weak_ptr<SceneNavigator> self = std::static_pointer_cast<SceneNavigator>(shared_from_this());
        auto fadedOut = [self, oldScene, newScene] {
            auto navigator = self.lock();
            if (!navigator) return;
            // The screen stays faded out until the new scene is rasterised, a few frames at most. The hold
            // keeps nothing of a game that ends meanwhile.
            std::weak_ptr<Scene> from = oldScene;
            std::weak_ptr<Scene> to = newScene;
            runtime::PictureWarmUp::whenHandedOver(navigator->arriving_, MAX_SWAP_HOLD_FRAMES, [self, from, to] {
                // Frames may have passed, so the view and the game are checked again: without them
                // navigatorView and game would throw further on.
                auto held = self.lock();
                auto arriving = to.lock();
                if (held && arriving && held->view() && !held->game_.expired()) held->fadeIn(from.lock(), arriving);
            });
        };
        if (auto oldView = viewOf(oldScene)) {
            runtime::Tween::to(oldView, TRANSITION_TIME, {{"alpha", 0}}, {.onComplete = fadedOut});
        } else {
            fadedOut();
        }
    } else {
        // Listeners hear this while inTransition_ is still set, so their moves wait until the
        // views are swapped and the item is deselected.
        announce(event::SceneEvent::MOVED_TO_SCENE, oldScene, newScene);
        swapViews(oldScene, newScene, 1);
        syncBackButton();
    }
    game->inventory()->deselectCurrentItem();
    if (!animation) {
        inTransition_ = false;
        warmUpSceneBelow();
        runWaitingRequests();
    }
}

void SceneNavigator::fadeIn(const std::shared_ptr<Scene>& oldScene, const std::shared_ptr<Scene>& newScene) {
    // Put in at alpha 0, so that the swap itself shows nothing before the tween raises it.
    swapViews(oldScene, newScene, 0);
    std::weak_ptr<SceneNavigator> self = std::static_pointer_cast<SceneNavigator>(shared_from_this());
    runtime::Tween::to(newScene->view(), TRANSITION_TIME, {{"alpha", 1}},
                       {.onComplete = [self, oldScene, newScene] {
                           if (auto navigator = self.lock()) navigator->endAnimatedTransition(oldScene, newScene);
                       }});
}

void SceneNavigator::endAnimatedTransition(const std::shared_ptr<Scene>& oldScene, const std::shared_ptr<Scene>& newScene) {
    syncBackButton();
    game()->unlock();
    // Back to plain compositing before anyone hears of the move, so that a move asked for by a listener
    // composites its own fade.
    composite(oldScene, runtime::BlendMode::Normal);
    composite(newScene, runtime::BlendMode::Normal);
    inTransition_ = false;
    warmUpSceneBelow();
    announce(event::SceneEvent::MOVED_TO_SCENE, oldScene, newScene);
    // Does nothing for now if a listener has just started another fade; the end of that one drains
    // the queue.
    runWaitingRequests();
}

void SceneNavigator::swapViews(const std::shared_ptr<Scene>& oldScene, const std::shared_ptr<Scene>& newScene,
                               double newAlpha) {
    const auto& container = navigatorView().sceneContainer();
    if (auto oldView = viewOf(oldScene); oldView && oldView->parent() == container.get()) container->removeChild(oldView);
    // A pinch zoom, finished or under way, is undone.
    runtime::Tween::killTweensOf(container);
    // Reset only after the tweens are killed, as a running one would overwrite these values.
    container->setScaleX(1);
    container->setScaleY(1);
    container->setX(0);
    container->setY(0);
    auto newView = newScene->view();
    // Set even without a fade, because an earlier fade-out leaves a view at alpha 0.
    newView->setAlpha(newAlpha);
    container->addChild(newView);
}

void SceneNavigator::centerScene(Scene& scene) const {
    auto view = scene.view();
    const auto& settings = *game()->settings();
    // On a screen 1000 wide, a scene of width 600 at scale 1.5 gets x = 500 - 450 = 50; a scene
    // wider than the screen gets a negative x.
    if (settings.centerSceneByWidth) view->setX(util::Screen::width() / 2 - scene.width() * scene.scaleX() / 2);
    if (settings.centerSceneByHeight) view->setY(util::Screen::height() / 2 - scene.height() * scene.scaleY() / 2);
}

runtime::PictureWarmUp::Batch SceneNavigator::warmUp(const Scene& scene) const {
    auto view = scene.view();
    if (!view) return {};
    // A swap leaves the scene container unscaled at its parent's origin, undoing any pinch zoom.
    const runtime::DisplayObjectContainer* shownIn = navigatorView().sceneContainer()->parent();
    const runtime::Matrix toScreen = shownIn != nullptr ? shownIn->concatenatedMatrix() : runtime::Matrix{};
    return runtime::PictureWarmUp::warmIfInstalled(*view, view->transformMatrix().concat(toScreen));
}

void SceneNavigator::warmUpSceneBelow() const {
    const std::int32_t height = sceneStack()->length();
    if (height < 2) return;
    // With 3 entries this is position 1, where the back button leads. The batch is dropped because
    // nothing waits for it.
    if (auto below = sceneById(std::static_pointer_cast<ManagedObjectId>(sceneStack()->objectAt(height - 2)))) warmUp(*below);
}

void SceneNavigator::syncBackButton() const {
    if (auto navigatorView = view()) navigatorView->backButton()->setVisible(hasSceneZoomed());
}

void SceneNavigator::announce(const std::string& type, const std::shared_ptr<Scene>& oldScene,
                              const std::shared_ptr<Scene>& newScene) {
    event::SceneEvent event(type);
    event.oldScene = oldScene;
    event.newScene = newScene;
    dispatchEvent(event);
}

std::shared_ptr<Game> SceneNavigator::game() const {
    auto game = game_.lock();
    if (!game) throw runtime::StateError("The scene navigator moves scenes only for the game given to init.");
    return game;
}

view::base::SceneNavigatorView& SceneNavigator::navigatorView() const {
    auto view = view_.lock();
    if (!view) throw runtime::StateError("The scene navigator shows scenes only once init has made its view.");
    // The reference stays valid only while the scene layer holds the view, as the navigator does
    // not own it.
    return *view;
}

}  // namespace zorvi::model
