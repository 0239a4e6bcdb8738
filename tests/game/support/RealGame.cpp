/*
 * Plays the real game for tests by passing calls on to a fixture game, with a sound recorder kept
 * beside it. The recorder does not exist until startNewGame(), so takeSounds() and enter(), which
 * read it, must come after that call. A restart swaps the recorder for a new one. The look-ups by
 * scene and object name throw on an unknown name, so a misspelt name in a test fails with a
 * message instead of a null pointer.
 */
#include "game/support/RealGame.h"

#include <gtest/gtest.h>

#include "game/EmbeddedAssets.h"
#include "game/SharedSettings.h"
#include "runtime/core/Errors.h"
#include "runtime/display/MovieClip.h"
#include "zorvi/model/Dialog.h"
#include "zorvi/model/DialogManager.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"

namespace game::testing {

RealGame::RealGame(const std::string& platform)
    : fixture_(std::make_unique<zorvi::fixture::FixtureGame>(
          platform, zorvi::fixture::FixtureGame::Options{.content = &EmbeddedAssets::manifest(),
                                                         .settings = &SharedSettings::getSettings})) {}

// The recorder was made on the fixture's host, so it goes before the fixture does.
RealGame::~RealGame() { sounds_.reset(); }

void RealGame::startNewGame() {
    sounds_ = std::make_unique<zorvi::fixture::RecordingSoundPlayer>(fixture_->host());
    fixture_->startNewGame();
}

void RealGame::restartAndContinue() {
    // The old recorder goes while its host still stands. The callback makes the next one on the
    // host the fixture has by then, and sounds not yet taken are lost.
    sounds_.reset();
    fixture_->restartAndContinue([this](zorvi::model::Game&) {
        sounds_ = std::make_unique<zorvi::fixture::RecordingSoundPlayer>(fixture_->host());
    });
}

std::vector<std::string> RealGame::takeSounds() {
    std::vector<std::string> started = std::move(sounds_->started);
    // A moved-from vector has no promised content, so it is emptied before the next sounds are
    // recorded.
    sounds_->started.clear();
    return started;
}

// With {SCENE_6, SCENE_2} this moves to SCENE_6 and zooms into SCENE_2, which ends up current. The
// list must hold at least one scene.
void RealGame::enter(const std::vector<std::string>& scenes) {
    const auto navigator = game().sceneNavigator();
    navigator->moveToScene(scenes.front(), false);
    for (std::size_t index = 1; index < scenes.size(); ++index) navigator->zoomScene(scenes[index], false);
    // Drops the sounds that entering started, so that a test sees just those of its own touches.
    takeSounds();
}

void RealGame::give(const std::string& item) { game().inventory()->addItem(item, true); }

void RealGame::tapSlot(const std::string& item) {
    fixture_->openInventory();
    fixture_->tapSlot(item);
    fixture_->closeInventory();
}

void RealGame::tapAtCentreOf(const std::string& child) {
    const runtime::Point at = fixture_->centreOf(*fixture_->childView(child));
    fixture_->host().tap(at.x, at.y);
}

bool RealGame::reaches(const std::string& child) const { return fixture_->reaches(*fixture_->childView(child)); }

std::string RealGame::currentScene() const { return game().sceneNavigator()->currentSceneName(); }

std::string RealGame::shownLine() const {
    const auto dialog = game().dialogManager()->activeDialog();
    // A dialogue can be active before it has a picture; that counts as no line shown.
    if (!dialog || !dialog->view()) return "";
    return dialog->activeLine().value_or("");
}

bool RealGame::holds(const std::string& item) const { return game().inventory()->hasItem(item); }

std::string RealGame::selectedItem() const {
    const auto item = game().inventory()->selectedItem();
    return item ? item->name().value_or("") : "";
}

zorvi::model::Scene& RealGame::scene(const std::string& name) const {
    const auto found = game().sceneNavigator()->sceneByName(name);
    if (!found) throw runtime::ArgumentError("No scene " + name + ".");
    return *found;
}

zorvi::model::SceneObject& RealGame::object(const std::string& sceneName, const std::string& name) const {
    const auto found = scene(sceneName).objectByName(name);
    if (!found) throw runtime::ArgumentError(sceneName + " has no object " + name + ".");
    return *found;
}

zorvi::model::HotSpot& RealGame::hotSpot(const std::string& sceneName, const std::string& name) const {
    const auto found = scene(sceneName).hotSpotByName(name);
    if (!found) throw runtime::ArgumentError(sceneName + " has no hot spot " + name + ".");
    return *found;
}

runtime::MovieClip& RealGame::clip(const std::string& sceneName, const std::string& name) const {
    // A wrong name has already thrown ArgumentError in object(), so StateError means that the
    // object is there but without a view.
    const auto picture = object(sceneName, name).view();
    if (!picture) throw runtime::StateError(sceneName + "'s " + name + " has no picture.");
    return *picture;
}

}  // namespace game::testing
