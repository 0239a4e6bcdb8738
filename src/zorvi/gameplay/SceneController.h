// The base of every scene script: bound to one scene, it announces "init", on which the script attaches its
// own handlers and, for a scene not restored from a save, sets the scene's starting state. It offers the
// game's parts, look-ups of objects and hot spots by name across all scenes, and a vocabulary of actions
// (handlers on a child's pointer release, "mouseUp"), makers of actions and makers of predicates.
//
// A script keeps no state: everything it changes lives in the model. Names the vocabulary relies on: the
// touch area of an object N is the hot spot N + "Area"; an operation marked "area first" binds to that
// hot spot when the bound scene has one, else to the object N. The buttons of a combination lock B are
// the objects B1 ... Bn, and with areas the hot spots B + "Area" + 1 ... n.
//
// An action whose predicate fails does nothing and stays armed. Errors of the parts called pass through.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/EventDispatcher.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/gameplay/SceneControllerPredicate.h"

namespace runtime {
class InteractiveObject;
}
namespace zorvi::model {
class DialogManager;
class Game;
class HotSpot;
class Inventory;
class Language;
class Scene;
class SceneNavigator;
class SceneObject;
}  // namespace zorvi::model

namespace zorvi::gameplay {

class AnimationManager;
class AssetManager;
class DescriptionManager;
class ModalManager;

class SceneController : public runtime::EventDispatcher {
public:
    static inline const std::string INIT = "init";
    // The hot spot that a named object's touches go to is that name followed by this.
    static inline const std::string AREA_SUFFIX = "Area";

    using Predicate = SceneControllerPredicate;
    using Action = std::function<void()>;
    // Makes the predicate for one element (predicateMultiple).
    using PredicateMaker = std::function<Predicate(const std::string&)>;
    using Names = std::vector<std::string>;

    SceneController() = default;
    ~SceneController() override;

    // Binds the script to the game and the scene (the scene's controller becomes this script) and
    // announces "init". On the television a hot spot "right" moves against the inventory column.
    void init(const std::shared_ptr<model::Game>& game, const std::shared_ptr<model::Scene>& scene);

    std::shared_ptr<model::Game> game() const;
    // The bound scene.
    std::shared_ptr<model::Scene> scene() const;
    std::shared_ptr<model::SceneNavigator> sceneNavigator() const;
    std::shared_ptr<ModalManager> modalManager() const;
    std::shared_ptr<model::DialogManager> dialogManager() const;
    std::shared_ptr<model::Inventory> inventory() const;
    std::shared_ptr<model::Language> language() const;
    std::shared_ptr<AssetManager> assetManager() const;
    std::shared_ptr<DescriptionManager> descriptionManager() const;
    std::shared_ptr<AnimationManager> animationManager() const;

    // For every scene of the navigator, in its order, that scene's first object (hot spot) of the name.
    std::vector<std::shared_ptr<model::SceneObject>> objectsByName(const std::string& name) const;
    std::vector<std::shared_ptr<model::HotSpot>> hotSpotsByName(const std::string& name) const;

    // The bound scene's object of that name shown or hidden (with animation: made to appear, or faded
    // out, over 0.05 s); without such an object, the hot spot of that name enabled or disabled.
    void setObject(const std::string& name, bool visibility, bool animation = false);
    void hide(const std::string& name, bool animation = false);
    void show(const std::string& name, bool animation = false);

    // Actions: each attaches a handler and returns nothing.

    // As actionTakeMultiple with the one item.
    void actionTake(const std::string& object, const std::string& item, Predicate predicate = {},
                    Action onComplete = {});
    // Area first. Fades out the object of that name in every scene, detaches itself (disabling the area
    // it was on), adds one of each item in order, then onComplete.
    void actionTakeMultiple(const std::string& object, const Names& items, Predicate predicate = {},
                            Action onComplete = {});
    // On the hot spot area, else the object area: moves (zooms) to the named scene; stays attached.
    void actionMove(const std::string& area, const std::string& scene, Predicate predicate = {},
                    bool animation = true);
    void actionZoom(const std::string& area, const std::string& scene, Predicate predicate = {},
                    bool animation = true);
    // Area first. Fades out target in every scene, detaches itself and disables target's area; with a
    // newTarget, fades it in in every scene and enables its area in the bound scene; then onComplete.
    void actionFlip(const std::string& target, std::optional<std::string> newTarget = std::nullopt,
                    Predicate predicate = {}, Action onComplete = {});
    // On the object target, else the hot spot target: stops all sound, locks input, and removes the game,
    // at once or, with an outro, once the outro has played.
    void actionExit(const std::string& target, CutSceneClass outro = {}, Predicate predicate = {});
    // Area first. Calls action, then onComplete; stays attached.
    void actionUse(const std::string& target, Action action, Predicate predicate = {}, Action onComplete = {});
    // On every dialogue that closes and passes the predicate: when its last line is one expansion of the
    // key pattern, calls action and stops listening.
    void actionOnDialogClose(const std::string& line, Action action, Predicate predicate = {});
    // solution holds one frame number (from 1) per button. A release on button i moves its object's clip
    // to its next frame (from the last to 1) and plays onClickSound as an effect; once that event has been
    // handled, a lock whose objects all show their solution's frames disables its buttons and calls
    // onComplete.
    void actionCombinationLock(const std::string& buttonName, std::vector<int> solution, bool useAreas = false,
                               Predicate predicate = {}, Action onComplete = {},
                               std::optional<std::string> onClickSound = std::nullopt);

    // Makers of actions: each returns an action and does nothing itself.

    // For each name: the bound scene's object switches visible (alpha 1 when now shown, 0 when hidden);
    // without one, the hot spot of that very name switches mouseEnabled.
    Action actionToggle(Names targets, Predicate predicate = {});
    // For each name: the object shown and the hot spot name + "Area" enabled, each where there is one.
    Action actionEnable(Names targets, Predicate predicate = {});
    Action actionDisable(Names targets, Predicate predicate = {});
    Action actionAddItem(std::string item);
    // Queues the lines in order and shows them.
    Action actionDialog(Names lines);
    Action actionSound(std::string sound, double volume = 1);
    // Calls each action in order, skipping empty ones.
    Action actionMultiple(std::vector<Action> actions, Predicate predicate = {});
    Action actionDeselectItem();

    // Makers of predicates. Effects (a consumed or deselected item) run once the whole predicate passed.

    // The selected item is named item and held exactly quantity times; consumes that many.
    Predicate predicateItem(std::string item, int quantity = 1);
    // No item of that name is selected (also when nothing is).
    Predicate predicateNotItem(std::string item);
    // As predicateItem, but deselects the item and leaves it in the inventory. The deselect flag is not
    // consulted: it deselects whenever it passes.
    Predicate predicateItemMultiuse(std::string item, int quantity = 1, bool deselect = false);
    Predicate predicateItemInInventory(std::string item, int quantity = 1);
    Predicate predicateItemNotInInventory(std::string item);
    // The bound scene's object is visible; without one, the hot spot of that very name is enabled; with
    // neither, false.
    Predicate predicateEnabled(std::string target);
    Predicate predicateDisabled(std::string target);
    // The maker's predicate for each element, combined by predicateAnd.
    Predicate predicateMultiple(const Names& elements, const PredicateMaker& predicate);
    // Every part passes, tested in order up to the first failure; an empty part passes.
    Predicate predicateAnd(std::vector<Predicate> predicates);

    std::string className() const override { return "SceneController"; }

private:
    using InteractivePtr = std::shared_ptr<runtime::InteractiveObject>;
    // Undoes one attachment of a release handler.
    using Detach = std::function<void()>;
    using ReleaseHandler = std::function<void(SceneController&, const Detach&)>;

    // Attaches the handler to the view's release; with no view (a name that matches nothing), a trace
    // warning naming what was asked for, and nothing attached.
    void onRelease(const InteractivePtr& view, const std::string& asked, ReleaseHandler handler);
    // The views of the bound scene's object and hot spot of that name; null where there is none.
    InteractivePtr objectView(const std::string& name) const;
    InteractivePtr hotSpotView(const std::string& name) const;
    // Area first: the hot spot name + "Area", else the object name.
    InteractivePtr areaFirstView(const std::string& name) const;
    // The first child of the name of every scene that has one, in the navigator's order.
    template <class Child>
    std::vector<std::shared_ptr<Child>> inEveryScene(
        const std::string& name, std::shared_ptr<Child> (model::Scene::*byName)(const std::string&) const) const;
    // Attaches the move to the hot spot area, else the object area.
    void onNavigationRelease(const std::string& area, std::function<void(model::SceneNavigator&)> move);
    // The enable and disable makers: objects shown or hidden, their areas enabled or disabled.
    Action actionSwitching(Names targets, Predicate predicate, bool enabled);
    void fadeOutEverywhere(const std::string& name) const;
    void appearEverywhere(const std::string& name) const;
    // The bound scene's hot spot of that name enabled or disabled, when there is one.
    void setHotSpotEnabled(const std::string& name, bool enabled) const;
    bool combinationLockIsOpen(const std::string& buttonName, const std::vector<int>& solution) const;
    // On the television, the hot spot "right" against the inventory column.
    void placeRightHotSpotBesideInventory() const;
    // The scene bound by init, which owns this script; a StateError once it is gone.
    model::Scene& boundScene() const;
    std::weak_ptr<SceneController> self();

    // Bound by init; not owned (docs/ownership.md): the scene owns its script.
    std::weak_ptr<model::Game> game_;
    std::weak_ptr<model::Scene> scene_;
};

using SceneControllerPtr = std::shared_ptr<SceneController>;

}  // namespace zorvi::gameplay
