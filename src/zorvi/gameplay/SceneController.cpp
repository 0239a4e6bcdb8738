/*
 * Turns the calls of a scene script into mouse-up listeners and stored closures that change the
 * model when they run. init must come first: it sets the weak links to game and scene and then
 * dispatches INIT, during which a script can attach its handlers. An attaching action looks up a
 * view in the bound scene and hands a handler to onRelease; on a release, that handler asks its
 * predicate before it changes anything. The makers of actions and predicates hold the script
 * weakly and look up names when they run, so they see the scene as it is then. Fades and
 * appearances reach same-named objects across scenes, while hot spots are switched in the bound
 * scene alone.
 */
#include "zorvi/gameplay/SceneController.h"

#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/sound/SoundPlayer.h"
#include "runtime/time/Scheduler.h"
#include "zorvi/event/DialogEvent.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/util/Screen.h"
#include "zorvi/view/base/InventoryView.h"

namespace zorvi::gameplay {

namespace {

// The hot spot that the television moves against the inventory column.
const std::string RIGHT_HOT_SPOT = "right";

// Returns an owning pointer, so the game stays alive while the caller uses it. A game that was
// never bound and one that has been destroyed look the same here: both throw.
std::shared_ptr<model::Game> requireGame(const std::weak_ptr<model::Game>& game) {
    std::shared_ptr<model::Game> locked = game.lock();
    if (!locked) throw runtime::StateError("The scene script is bound to no running game.");
    return locked;
}

}  // namespace

SceneController::~SceneController() = default;

// The script must already be owned by a shared_ptr, because shared_from_this is called here. The
// links are set before INIT goes out, since handlers attached during that event reach for the
// bound scene and the game; dispatching earlier would make those calls throw.
void SceneController::init(const std::shared_ptr<model::Game>& game, const std::shared_ptr<model::Scene>& scene) {
    game_ = game;
    scene_ = scene;
    scene->controller(std::static_pointer_cast<SceneController>(shared_from_this()));
    if (game->settings()->platform == GameSettings::PLATFORM_TV) placeRightHotSpotBesideInventory();
    runtime::Event initialised(INIT);
    dispatchEvent(initialised);
}

// Gives null when the game is gone or not yet bound, unlike the accessors of the game's parts
// below, which throw a StateError in that case.
std::shared_ptr<model::Game> SceneController::game() const { return game_.lock(); }

std::shared_ptr<model::Scene> SceneController::scene() const { return scene_.lock(); }

std::shared_ptr<model::SceneNavigator> SceneController::sceneNavigator() const {
    return requireGame(game_)->sceneNavigator();
}

std::shared_ptr<ModalManager> SceneController::modalManager() const { return requireGame(game_)->modalManager(); }

std::shared_ptr<model::DialogManager> SceneController::dialogManager() const {
    return requireGame(game_)->dialogManager();
}

std::shared_ptr<model::Inventory> SceneController::inventory() const { return requireGame(game_)->inventory(); }

std::shared_ptr<model::Language> SceneController::language() const { return requireGame(game_)->language(); }

std::shared_ptr<AssetManager> SceneController::assetManager() const { return requireGame(game_)->assetManager(); }

std::shared_ptr<DescriptionManager> SceneController::descriptionManager() const {
    return requireGame(game_)->descriptionManager();
}

std::shared_ptr<AnimationManager> SceneController::animationManager() const {
    return requireGame(game_)->animationManager();
}

// The member function pointer selects which look-up inEveryScene runs on each scene;
// hotSpotsByName differs only in that pointer.
std::vector<std::shared_ptr<model::SceneObject>> SceneController::objectsByName(const std::string& name) const {
    return inEveryScene(name, &model::Scene::objectByName);
}

std::vector<std::shared_ptr<model::HotSpot>> SceneController::hotSpotsByName(const std::string& name) const {
    return inEveryScene(name, &model::Scene::hotSpotByName);
}

// Being private and defined in this source file, the template can be instantiated only here, for
// the two child types used above.
template <class Child>
std::vector<std::shared_ptr<Child>> SceneController::inEveryScene(
    const std::string& name, std::shared_ptr<Child> (model::Scene::*byName)(const std::string&) const) const {
    std::vector<std::shared_ptr<Child>> found;
    sceneNavigator()->scenes()->each([&](const Tavik::ManagedObjectPtr& element) {
        // Elements that are not scenes are passed over.
        auto scene = std::dynamic_pointer_cast<model::Scene>(element);
        if (!scene) return;
        // A scene without the name adds nothing, so positions in the result do not match scene
        // positions: with three scenes and the name in the first and third, the result has two
        // entries.
        if (std::shared_ptr<Child> child = ((*scene).*byName)(name)) found.push_back(std::move(child));
    });
    return found;
}

// An object hides a hot spot of the same name, which is then left unchanged. The name is used as
// given, so the touch area of an object is not switched along with it, and a name that matches
// neither is ignored without a trace.
void SceneController::setObject(const std::string& name, bool visibility, bool animation) {
    model::Scene& bound = boundScene();
    if (const std::shared_ptr<model::SceneObject> object = bound.objectByName(name)) {
        if (!animation) object->visible(visibility);
        else if (visibility) object->appear();
        else object->fade();
    } else if (const std::shared_ptr<model::HotSpot> hotSpot = bound.hotSpotByName(name)) {
        // A hot spot has nothing to fade, so the animation flag has no effect on this branch.
        hotSpot->mouseEnabled(visibility);
    }
}

void SceneController::hide(const std::string& name, bool animation) { setObject(name, false, animation); }

void SceneController::show(const std::string& name, bool animation) { setObject(name, true, animation); }

void SceneController::actionTake(const std::string& object, const std::string& item, Predicate predicate,
                                 Action onComplete) {
    actionTakeMultiple(object, {item}, std::move(predicate), std::move(onComplete));
}

void SceneController::actionTakeMultiple(const std::string& object, const Names& items, Predicate predicate,
                                         Action onComplete) {
    // Taken when the action is attached, from the same look-up that areaFirstView makes, so the
    // flag agrees with the view that receives the listener.
    const bool onArea = hotSpotView(object + AREA_SUFFIX) != nullptr;
    onRelease(areaFirstView(object), object,
              [object, items, predicate, onComplete, onArea](SceneController& controller, const Detach& detach) {
                  if (!predicate()) return;
                  controller.fadeOutEverywhere(object);
                  // Detaching comes before the items are added and before onComplete runs, so a
                  // later release on this view cannot give the items again.
                  detach();
                  if (onArea) controller.setHotSpotEnabled(object + AREA_SUFFIX, false);
                  const std::shared_ptr<model::Inventory> inventory = controller.inventory();
                  for (const std::string& item : items) inventory->addItem(item);
                  // Runs last, so the callback finds the inventory already filled.
                  if (onComplete) onComplete();
              });
}

// The area name is used as given, without AREA_SUFFIX. The predicate is asked on each release, so
// a move refused now can succeed later through the same listener.
void SceneController::actionMove(const std::string& area, const std::string& scene, Predicate predicate,
                                 bool animation) {
    onNavigationRelease(area, [scene, predicate, animation](model::SceneNavigator& navigator) {
        if (predicate()) navigator.moveToScene(scene, animation);
    });
}

void SceneController::actionZoom(const std::string& area, const std::string& scene, Predicate predicate,
                                 bool animation) {
    onNavigationRelease(area, [scene, predicate, animation](model::SceneNavigator& navigator) {
        if (predicate()) navigator.zoomScene(scene, animation);
    });
}

// Shared by move and zoom, which differ only in the navigator call they pass in. The detach
// function is ignored, which is what keeps the passage usable again and again. The navigator is
// fetched at release time, not when the action is attached.
void SceneController::onNavigationRelease(const std::string& area, std::function<void(model::SceneNavigator&)> move) {
    InteractivePtr view = hotSpotView(area);
    if (!view) view = objectView(area);
    onRelease(view, area, [move](SceneController& controller, const Detach&) { move(*controller.sceneNavigator()); });
}

// With target "door" and newTarget "doorOpen", a release fades "door" in every scene that has it,
// disables "doorArea", makes "doorOpen" appear and enables "doorOpenArea". The handler for the new
// target is not attached here; a script that wants to flip back needs a second actionFlip with the
// names swapped.
void SceneController::actionFlip(const std::string& target, std::optional<std::string> newTarget, Predicate predicate,
                                 Action onComplete) {
    onRelease(areaFirstView(target), target,
              [target, newTarget, predicate, onComplete](SceneController& controller, const Detach& detach) {
                  if (!predicate()) return;
                  controller.fadeOutEverywhere(target);
                  detach();
                  // Needs no check of where the listener sat: setHotSpotEnabled does nothing when
                  // the scene has no such area.
                  controller.setHotSpotEnabled(target + AREA_SUFFIX, false);
                  if (newTarget) {
                      controller.appearEverywhere(*newTarget);
                      controller.setHotSpotEnabled(*newTarget + AREA_SUFFIX, true);
                  }
                  if (onComplete) onComplete();
              });
}

// Looks for the object before the hot spot, the reverse of the navigation actions, and uses the
// plain name without AREA_SUFFIX.
void SceneController::actionExit(const std::string& target, CutSceneClass outro, Predicate predicate) {
    InteractivePtr view = objectView(target);
    if (!view) view = hotSpotView(target);
    onRelease(view, target, [outro, predicate](SceneController& controller, const Detach&) {
        if (!predicate()) return;
        runtime::SoundPlayer::current().stopAll();
        const std::shared_ptr<model::Game> game = requireGame(controller.game_);
        game->lock();
        // An empty outro means there is nothing to wait for, so the game is removed within the
        // release itself.
        if (!outro) {
            game->remove();
            return;
        }
        const std::shared_ptr<AnimationManager> animations = game->animationManager();
        // The listener has to know its own handle to remove itself, but the handle exists only
        // once addEventListener returns. The shared slot is therefore created first, captured, and
        // filled by the assignment.
        auto ended = std::make_shared<runtime::ListenerHandle>();
        // The listener is stored in the animation manager, so it holds the manager and the game
        // weakly and does not prolong the life of either.
        std::weak_ptr<model::Game> weakGame = game;
        std::weak_ptr<AnimationManager> weakAnimations = animations;
        *ended = animations->addEventListener(AnimationManager::COMPLETE, [weakGame, weakAnimations, ended](runtime::Event&) {
            // Removed before the game is, so one completion leads to one removal.
            if (auto manager = weakAnimations.lock()) manager->removeEventListener(*ended);
            if (auto running = weakGame.lock()) running->remove();
        });
        // Started only after the listener is in place, so even an outro that ended at once would
        // be noticed.
        animations->play(outro);
    });
}

// Both callbacks may be empty. The predicate is asked on each release, and an effect it carries,
// such as consuming an item, belongs to that call and so comes before action.
void SceneController::actionUse(const std::string& target, Action action, Predicate predicate, Action onComplete) {
    onRelease(areaFirstView(target), target, [action, predicate, onComplete](SceneController&, const Detach&) {
        if (!predicate()) return;
        if (action) action();
        if (onComplete) onComplete();
    });
}

// Needs a running game at the time of the call, since the dialogue manager is fetched immediately.
// The listener lives in that manager and refers back to it weakly.
void SceneController::actionOnDialogClose(const std::string& line, Action action, Predicate predicate) {
    const std::shared_ptr<model::DialogManager> dialogs = dialogManager();
    auto listening = std::make_shared<runtime::ListenerHandle>();
    std::weak_ptr<model::DialogManager> weakDialogs = dialogs;
    *listening = dialogs->on<event::DialogEvent>(
        event::DialogEvent::DIALOG_CLOSED, [line, action, predicate, weakDialogs, listening](event::DialogEvent& closed) {
            // Asked before the lines are compared, so the predicate is called for dialogues with
            // other lines too.
            if (!predicate()) return;
            // A dialogue that closes without a line is compared as an empty string. A mismatch
            // leaves the listener in place for the next closing.
            if (!model::Language::linesMatch(line, closed.line.value_or(""))) return;
            // Detached before action runs, so an action that opens and closes the same dialogue
            // does not trigger itself again.
            if (auto manager = weakDialogs.lock()) manager->removeEventListener(*listening);
            if (action) action();
        });
}

// The length of solution sets the number of buttons. Listeners stay attached after the lock opens;
// disabling the buttons is what stops further releases.
void SceneController::actionCombinationLock(const std::string& buttonName, std::vector<int> solution, bool useAreas,
                                            Predicate predicate, Action onComplete,
                                            std::optional<std::string> onClickSound) {
    const std::size_t buttons = solution.size();
    for (std::size_t i = 1; i <= buttons; ++i) {
        const std::string number = std::to_string(i);
        // With buttonName "dial" and i = 2, the listener goes to the hot spot "dialArea2" when
        // areas are used and to the object "dial2" otherwise. The clip that turns is "dial2" in
        // both cases.
        const std::string button = useAreas ? buttonName + AREA_SUFFIX + number : buttonName + number;
        const InteractivePtr view = useAreas ? hotSpotView(button) : objectView(button);
        onRelease(view, button,
                  [buttonName, solution, useAreas, predicate, onComplete, onClickSound, number](
                      SceneController& controller, const Detach&) {
                      if (!predicate()) return;
                      // The clip is looked up at each release. If the object is missing or its
                      // view is no MovieClip, nothing turns, but the sound still plays and the
                      // lock is still judged.
                      auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(controller.objectView(buttonName + number));
                      // Frames count from 1 and wrap: in a clip of four frames, 3 goes to 4 and 4
                      // goes to 1.
                      if (clip) clip->gotoAndStop(clip->currentFrame() == clip->totalFrames() ? 1 : clip->currentFrame() + 1);
                      if (onClickSound) runtime::SoundPlayer::current().playEffect(*onClickSound);
                      // The lock is judged once this release has been handled, so that the script's own
                      // handlers on the same button have run.
                      runtime::Scheduler::current().after(
                          0, [self = controller.self(), buttonName, solution, useAreas, onComplete] {
                              auto lock = self.lock();
                              // The frames are read when the check runs, not captured at the
                              // release, and the script may have gone in the meantime. The
                              // predicate is not asked again: it guarded the turn itself.
                              if (!lock || !lock->combinationLockIsOpen(buttonName, solution)) return;
                              for (std::size_t k = 1; k <= solution.size(); ++k) {
                                  const std::string lockButton = std::to_string(k);
                                  if (useAreas) lock->setHotSpotEnabled(buttonName + AREA_SUFFIX + lockButton, false);
                                  else if (auto object = lock->boundScene().objectByName(buttonName + lockButton)) {
                                      object->mouseEnabled(false);
                                  }
                              }
                              if (onComplete) onComplete();
                          });
                  });
    }
}

// Object or hot spot is decided anew for each name when the action runs. A name listed twice is
// switched twice and so ends in the state it began in.
SceneController::Action SceneController::actionToggle(Names targets, Predicate predicate) {
    return [self = self(), targets = std::move(targets), predicate = std::move(predicate)] {
        auto controller = self.lock();
        if (!controller || !predicate()) return;
        model::Scene& bound = controller->boundScene();
        for (const std::string& name : targets) {
            if (const std::shared_ptr<model::SceneObject> object = bound.objectByName(name)) {
                const bool shown = !object->visible();
                object->visible(shown);
                // Visibility alone would not show an object whose alpha is 0, so both are set
                // together.
                object->alpha(shown ? 1 : 0);
            } else if (const std::shared_ptr<model::HotSpot> hotSpot = bound.hotSpotByName(name)) {
                hotSpot->mouseEnabled(!hotSpot->mouseEnabled());
            }
        }
    };
}

SceneController::Action SceneController::actionEnable(Names targets, Predicate predicate) {
    return actionSwitching(std::move(targets), std::move(predicate), true);
}

SceneController::Action SceneController::actionDisable(Names targets, Predicate predicate) {
    return actionSwitching(std::move(targets), std::move(predicate), false);
}

// The flag is fixed when the action is made, so repeated calls give the same state, unlike a
// toggle.
SceneController::Action SceneController::actionSwitching(Names targets, Predicate predicate, bool enabled) {
    return [self = self(), targets = std::move(targets), predicate = std::move(predicate), enabled] {
        auto controller = self.lock();
        if (!controller || !predicate()) return;
        for (const std::string& name : targets) {
            // Not an either-or as in actionToggle: the object and its area are switched
            // independently, and either may be absent. Visibility changes at once without a fade,
            // and alpha is left as it is.
            if (auto object = controller->boundScene().objectByName(name)) object->visible(enabled);
            controller->setHotSpotEnabled(name + AREA_SUFFIX, enabled);
        }
    };
}

// Does nothing once the script is gone, but throws a StateError if the script outlives the game,
// because inventory() requires one.
SceneController::Action SceneController::actionAddItem(std::string item) {
    return [self = self(), item = std::move(item)] {
        if (auto controller = self.lock()) controller->inventory()->addItem(item);
    };
}

// The whole list is queued before the single showLines call, so the lines are shown as one
// sequence.
SceneController::Action SceneController::actionDialog(Names lines) {
    return [self = self(), lines = std::move(lines)] {
        auto controller = self.lock();
        if (!controller) return;
        const std::shared_ptr<model::DialogManager> dialogs = controller->dialogManager();
        for (const std::string& line : lines) dialogs->addLine(line);
        dialogs->showLines();
    };
}

// Needs no link to the script, because the current sound player is fetched when the action runs.
SceneController::Action SceneController::actionSound(std::string sound, double volume) {
    return [sound = std::move(sound), volume] { runtime::SoundPlayer::current().play(sound, volume); };
}

// The predicate is asked once for the whole batch. Actions inside that carry predicates of their
// own still ask them, so one of them may do nothing while the rest run.
SceneController::Action SceneController::actionMultiple(std::vector<Action> actions, Predicate predicate) {
    return [actions = std::move(actions), predicate = std::move(predicate)] {
        if (!predicate()) return;
        for (const Action& action : actions) {
            if (action) action();
        }
    };
}

SceneController::Action SceneController::actionDeselectItem() {
    return [self = self()] {
        if (auto controller = self.lock()) controller->inventory()->deselectCurrentItem();
    };
}

// The first closure is the test and the second the effect of passing. Both copy item: moving it
// into one could leave the other with an emptied name.
SceneController::Predicate SceneController::predicateItem(std::string item, int quantity) {
    return Predicate(
        [self = self(), item, quantity] {
            auto controller = self.lock();
            return controller && controller->inventory()->isSelectedItemInQuantity(item, quantity);
        },
        [self = self(), item, quantity] {
            if (auto controller = self.lock()) controller->inventory()->removeItem(item, quantity);
        });
}

// False when the script is gone, although no item could then be selected: a lost script lets
// nothing through. predicateItemNotInInventory follows the same rule.
SceneController::Predicate SceneController::predicateNotItem(std::string item) {
    return Predicate([self = self(), item = std::move(item)] {
        auto controller = self.lock();
        return controller && !controller->inventory()->isSelectedItem(item);
    });
}

// The test is that of predicateItem; only the effect differs. That effect needs no name, so item
// can be moved into the test.
SceneController::Predicate SceneController::predicateItemMultiuse(std::string item, int quantity, bool) {
    return Predicate(
        [self = self(), item = std::move(item), quantity] {
            auto controller = self.lock();
            return controller && controller->inventory()->isSelectedItemInQuantity(item, quantity);
        },
        [self = self()] {
            if (auto controller = self.lock()) controller->inventory()->deselectCurrentItem();
        });
}

// Looks at what is held, whether selected or not, and carries no effect, so the items stay in the
// inventory.
SceneController::Predicate SceneController::predicateItemInInventory(std::string item, int quantity) {
    return Predicate([self = self(), item = std::move(item), quantity] {
        auto controller = self.lock();
        return controller && controller->inventory()->hasItemInQuantity(item, quantity);
    });
}

SceneController::Predicate SceneController::predicateItemNotInInventory(std::string item) {
    return Predicate([self = self(), item = std::move(item)] {
        auto controller = self.lock();
        return controller && !controller->inventory()->hasItem(item);
    });
}

// The object is looked at first, so a hidden object gives false even when a hot spot of the same
// name is enabled.
SceneController::Predicate SceneController::predicateEnabled(std::string target) {
    return Predicate([self = self(), target = std::move(target)] {
        auto controller = self.lock();
        if (!controller) return false;
        model::Scene& bound = controller->boundScene();
        if (auto object = bound.objectByName(target)) return object->visible();
        if (auto hotSpot = bound.hotSpotByName(target)) return hotSpot->mouseEnabled();
        return false;
    });
}

// The exact opposite of predicateEnabled, including its fallbacks: a name that matches nothing is
// not enabled and therefore counts as disabled, and so does any target once the script is gone.
SceneController::Predicate SceneController::predicateDisabled(std::string target) {
    return Predicate([enabled = predicateEnabled(std::move(target))] { return !enabled.test(); });
}

// The maker is called for each element right here, in order, while the resulting predicates are
// tested later.
SceneController::Predicate SceneController::predicateMultiple(const Names& elements, const PredicateMaker& predicate) {
    std::vector<Predicate> parts;
    parts.reserve(elements.size());
    for (const std::string& element : elements) parts.push_back(predicate(element));
    return predicateAnd(std::move(parts));
}

SceneController::Predicate SceneController::predicateAnd(std::vector<Predicate> predicates) {
    return Predicate::all(std::move(predicates));
}

// The common route for release handlers. The handle slot is shared by the listener and the detach
// function and is filled when addEventListener returns, which is before any release can read it.
// Each release passes the handler a detach function; one that never calls it stays attached.
void SceneController::onRelease(const InteractivePtr& view, const std::string& asked, ReleaseHandler handler) {
    // An unknown name costs only its own action: the script carries on and attaches the rest.
    if (!view) {
        runtime::Trace::write("Scene " + boundScene().name().value_or("") + " has no child \"" + asked +
                              "\" to attach a script's action to.");
        return;
    }
    // The view owns its listeners, not the script: they refer to the script and the view weakly.
    auto handle = std::make_shared<runtime::ListenerHandle>();
    // The view stores the listener, so a strong pointer back to the view would form a cycle and
    // keep it alive.
    std::weak_ptr<runtime::InteractiveObject> weakView = view;
    *handle = view->addEventListener(runtime::MouseEvent::MOUSE_UP,
                                     [self = self(), weakView, handle, handler](runtime::Event&) {
                                         // The lock keeps the script alive until the handler
                                         // returns. Once the script is gone, the listener remains
                                         // on the view but does nothing.
                                         auto controller = self.lock();
                                         if (!controller) return;
                                         handler(*controller, [weakView, handle] {
                                             if (auto attachedTo = weakView.lock()) attachedTo->removeEventListener(*handle);
                                         });
                                     });
}

SceneController::InteractivePtr SceneController::objectView(const std::string& name) const {
    const std::shared_ptr<model::SceneObject> object = boundScene().objectByName(name);
    return object ? object->view() : nullptr;
}

SceneController::InteractivePtr SceneController::hotSpotView(const std::string& name) const {
    const std::shared_ptr<model::HotSpot> hotSpot = boundScene().hotSpotByName(name);
    return hotSpot ? hotSpot->view() : nullptr;
}

// Decided at the time of the call; an area added to the scene later does not take over an action
// that is already attached.
SceneController::InteractivePtr SceneController::areaFirstView(const std::string& name) const {
    InteractivePtr area = hotSpotView(name + AREA_SUFFIX);
    return area ? area : objectView(name);
}

// Objects of one name can stand in several scenes, so fading only the bound scene's object would
// leave its counterparts on show.
void SceneController::fadeOutEverywhere(const std::string& name) const {
    for (const std::shared_ptr<model::SceneObject>& object : objectsByName(name)) object->fade();
}

void SceneController::appearEverywhere(const std::string& name) const {
    for (const std::shared_ptr<model::SceneObject>& object : objectsByName(name)) object->appear();
}

// A missing hot spot is passed over without a trace, which lets callers switch an object's area
// without checking that it has one.
void SceneController::setHotSpotEnabled(const std::string& name, bool enabled) const {
    if (const std::shared_ptr<model::HotSpot> hotSpot = boundScene().hotSpotByName(name)) hotSpot->mouseEnabled(enabled);
}

// Buttons count from 1 and the vector from 0: for the solution {3, 1}, button 1 must show frame 3
// and button 2 frame 1. A button without a clip keeps the lock shut.
bool SceneController::combinationLockIsOpen(const std::string& buttonName, const std::vector<int>& solution) const {
    for (std::size_t k = 1; k <= solution.size(); ++k) {
        auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(objectView(buttonName + std::to_string(k)));
        if (!clip || clip->currentFrame() != solution[k - 1]) return false;
    }
    return true;
}

// Needs the game and scene links set and the hot spot's view already placed in a parent, whose
// coordinates are used. A scene without such a hot spot is left alone.
void SceneController::placeRightHotSpotBesideInventory() const {
    const std::shared_ptr<model::HotSpot> right = boundScene().hotSpotByName(RIGHT_HOT_SPOT);
    if (!right) return;
    const std::shared_ptr<model::Game> game = requireGame(game_);
    // The hot spot's width is multiplied by the scene's scale to get screen units. With a screen
    // 1280 wide, an inventory background of 200 and a hot spot of 100 at scale 0.5, the left edge
    // falls at 1280 - 200 - 50 = 1030.
    const double left =
        util::Screen::width() - game->inventory()->view()->backgroundWidth() - right->width() * boundScene().scaleX();
    // The result is a screen position, while x and y are set relative to the parent, hence the
    // conversion. The y of 0 puts the hot spot at the top edge of the screen.
    const runtime::Point place = right->view()->parent()->globalToLocal({left, 0});
    right->x(place.x);
    right->y(place.y);
}

// The returned reference does not keep the scene alive, because the local owner ends with this
// call. Use it at once and do not store it in a closure; the stored actions call this method again
// instead.
model::Scene& SceneController::boundScene() const {
    const std::shared_ptr<model::Scene> bound = scene_.lock();
    if (!bound) throw runtime::StateError("The scene script is bound to no scene.");
    return *bound;
}

// Weak, so that closures kept by views, managers or the script itself do not keep the script
// alive. It works only once a shared_ptr owns the script, so makers that use it cannot be called
// from a constructor.
std::weak_ptr<SceneController> SceneController::self() {
    return std::static_pointer_cast<SceneController>(shared_from_this());
}

}  // namespace zorvi::gameplay
