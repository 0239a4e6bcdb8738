/*
 * Runs a room that is mostly a set of ways into other scenes: the cat, the opened fridge, the
 * console and the safe each zoom somewhere else. The fridge and the safe take two steps, because
 * applyStartState disables their second hot spot until an earlier action enables it. The bullets
 * are taken on the spot, while the painting moves when a certain dialog line closes.
 */
#include "game/Scene3.h"

#include "game/Audio.h"
#include "game/Items.h"
#include "game/Line.h"
#include "game/Scenes.h"
#include "zorvi/model/DialogManager.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"

namespace game {

namespace {

const std::string CAT = "cat";
const std::string FRIDGE = "fridge";
const std::string FRIDGE_OPENNED = "fridgeOpenned";
const std::string FRIDGE_OPEN = "fridgeOpen";
const std::string BULLETS = "bullets";
const std::string NO_BULLETS = "noBullets";
const std::string CONSOLE = "console";
const std::string SAFE = "safe";
const std::string PAINTING = "painting";
const std::string PICTURE_MOVED = "pictureMoved";

}  // namespace

void Scene3::bindHandlers() {
    onRelease(CAT, [this] { onCatTouch(); });
    onRelease(FRIDGE, [this] { onFridgeTouch(); });
    onRelease(FRIDGE_OPENNED, [this] { onFridgeOpenedTouch(); });
    onRelease(BULLETS, [this] { onBulletsTouch(); });
    onRelease(CONSOLE, [this] { onConsoleTouch(); });
    onRelease(SAFE, [this] { onSafeTouch(); });
    onDialogClosed([this](const std::string& line) { onDialogClose(line); });
}

void Scene3::applyStartState() {
    hideAndDisable(FRIDGE_OPEN);
    disable(FRIDGE_OPENNED);
    hideAndDisable("noAcid");
    hideAndDisable(NO_BULLETS);
    hideAndDisable(PICTURE_MOVED);
    disable(SAFE);
    hideAndDisable("noGlasses");
}

void Scene3::onCatTouch() { sceneNavigator()->zoomScene(Scenes::SCENE_7); }

// Hands touches over from FRIDGE to FRIDGE_OPENNED, so the first touch opens the door and the next
// one zooms in.
void Scene3::onFridgeTouch() {
    disable(FRIDGE);
    enable(FRIDGE_OPENNED);
    play(Audio::FRIDGE_OPEN);
    showEverywhere(FRIDGE_OPEN);
}

void Scene3::onFridgeOpenedTouch() { sceneNavigator()->zoomScene(Scenes::SCENE_3_FRIDGE); }

void Scene3::onBulletsTouch() {
    inventory()->addItem(Items::ITEM_BULLETS);
    object(NO_BULLETS)->visible(true);
    disable(BULLETS);
}

void Scene3::onConsoleTouch() { sceneNavigator()->zoomScene(Scenes::SCENE_3_CONSOLE); }

void Scene3::onSafeTouch() { sceneNavigator()->zoomScene(Scenes::SCENE_3_SAFE); }

void Scene3::onDialogClose(const std::string& line) {
    // Other lines close here too; without this test any of them would uncover the safe.
    if (line != Line::dialog_Scene3_painting_2) return;
    showEverywhere(PICTURE_MOVED);
    disable(PAINTING);
    enable(SAFE);
    // The new line is queued in the completion, so it follows the sound instead of talking over
    // it.
    playLockedThen(Audio::PAINTING_REMOVE, [this] {
        dialogManager()->addLine(Line::dialog_Scene3_painting_new);
        dialogManager()->showLines();
    });
}

}  // namespace game
