#include "zorvi/gameplay/SceneController.h"

#include "zorvi/model/Game.h"
#include "zorvi/model/Scene.h"

namespace zorvi::gameplay {

SceneController::~SceneController() = default;

void SceneController::init(const std::shared_ptr<model::Game>& game, const std::shared_ptr<model::Scene>& scene) {
    game_ = game;
    scene_ = scene;
    runtime::Event event(INIT);
    dispatchEvent(event);
}

std::shared_ptr<model::Game> SceneController::game() const { return game_.lock(); }
std::shared_ptr<model::Scene> SceneController::scene() const { return scene_.lock(); }
std::shared_ptr<model::SceneNavigator> SceneController::sceneNavigator() const { return nullptr; }
std::shared_ptr<ModalManager> SceneController::modalManager() const { return nullptr; }
std::shared_ptr<model::DialogManager> SceneController::dialogManager() const { return nullptr; }
std::shared_ptr<model::Inventory> SceneController::inventory() const { return nullptr; }
std::shared_ptr<model::Language> SceneController::language() const { return nullptr; }
std::shared_ptr<AssetManager> SceneController::assetManager() const { return nullptr; }
std::shared_ptr<DescriptionManager> SceneController::descriptionManager() const { return nullptr; }
std::shared_ptr<AnimationManager> SceneController::animationManager() const { return nullptr; }

std::vector<std::shared_ptr<model::SceneObject>> SceneController::objectsByName(const std::string&) const { return {}; }
std::vector<std::shared_ptr<model::HotSpot>> SceneController::hotSpotsByName(const std::string&) const { return {}; }

void SceneController::setObject(const std::string&, bool, bool) {}
void SceneController::hide(const std::string& name, bool animation) { setObject(name, false, animation); }
void SceneController::show(const std::string& name, bool animation) { setObject(name, true, animation); }

void SceneController::actionTake(const std::string&, const std::string&, Predicate, Action) {}
void SceneController::actionTakeMultiple(const std::string&, const Names&, Predicate, Action) {}
void SceneController::actionMove(const std::string&, const std::string&, Predicate, bool) {}
void SceneController::actionZoom(const std::string&, const std::string&, Predicate, bool) {}
void SceneController::actionFlip(const std::string&, std::optional<std::string>, Predicate, Action) {}
void SceneController::actionExit(const std::string&, CutSceneClass, Predicate) {}
void SceneController::actionUse(const std::string&, Action, Predicate, Action) {}
void SceneController::actionOnDialogClose(const std::string&, Action, Predicate) {}
void SceneController::actionCombinationLock(const std::string&, std::vector<int>, bool, Predicate, Action,
                                            std::optional<std::string>) {}

SceneController::Action SceneController::actionToggle(Names, Predicate) { return {}; }
SceneController::Action SceneController::actionEnable(Names, Predicate) { return {}; }
SceneController::Action SceneController::actionDisable(Names, Predicate) { return {}; }
SceneController::Action SceneController::actionAddItem(std::string) { return {}; }
SceneController::Action SceneController::actionDialog(Names) { return {}; }
SceneController::Action SceneController::actionSound(std::string, double) { return {}; }
SceneController::Action SceneController::actionMultiple(std::vector<Action>, Predicate) { return {}; }
SceneController::Action SceneController::actionDeselectItem() { return {}; }

SceneController::Predicate SceneController::predicateItem(std::string, int) { return {}; }
SceneController::Predicate SceneController::predicateNotItem(std::string) { return {}; }
SceneController::Predicate SceneController::predicateItemMultiuse(std::string, int, bool) { return {}; }
SceneController::Predicate SceneController::predicateItemInInventory(std::string, int) { return {}; }
SceneController::Predicate SceneController::predicateItemNotInInventory(std::string) { return {}; }
SceneController::Predicate SceneController::predicateEnabled(std::string) { return {}; }
SceneController::Predicate SceneController::predicateDisabled(std::string) { return {}; }
SceneController::Predicate SceneController::predicateMultiple(const Names&, const PredicateMaker&) { return {}; }
SceneController::Predicate SceneController::predicateAnd(std::vector<Predicate> predicates) {
    return Predicate::all(std::move(predicates));
}

}  // namespace zorvi::gameplay
