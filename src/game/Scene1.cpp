/*
 * Runs the room as a chain in which each step disables what it used up and enables what comes
 * next. Progress is held in the inventory and in which objects are shown and enabled, not in
 * fields of this class. The food leads through the hole to the closer cat, and the key, which is
 * not handed out here, leads through the door to the open door. The footstep handler is static and
 * uses nothing of the room but its name.
 */
#include "game/Scene1.h"

#include "game/Audio.h"
#include "game/Items.h"
#include "game/Line.h"
#include "game/Scenes.h"
#include "runtime/sound/SoundPlayer.h"
#include "zorvi/event/SceneEvent.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"

namespace game {

namespace {

const std::string FOOD = "food";
const std::string HOLE = "hole";
const std::string DOOR = "door";
const std::string DOOR_OPEN = "doorOpen";
const std::string CAT_CLOSE = "catClose";
const std::string CAT = "cat";
const std::string DOOR_OPENNED = "doorOpenned";
const std::string PLATE_PLACED = "platePlaced";
const std::string NO_PLATE = "noPlate";

}  // namespace

void Scene1::bindHandlers() {
    onRelease(FOOD, [this] { onFoodTouch(); });
    onRelease(HOLE, [this] { onHoleTouch(); });
    onRelease(DOOR, [this] { onDoorTouch(); });
    onRelease(DOOR_OPEN, [this] { onDoorOpenTouch(); });
    onDialogClosed([this](const std::string& line) { onDialogClose(line); });
    onWillMove(&Scene1::onWillMoveToScene);
}

void Scene1::applyStartState() {
    if (game()->settings()->platform == zorvi::gameplay::GameSettings::PLATFORM_TV) {
        inventory()->addItem(Items::ITEM_HELP, true);
    }
    inventory()->addItem(Items::ITEM_FORCE, true);
    hide(DOOR_OPENNED);
    // The open door answers only after the unlocking; enabled from the start, a touch would lead
    // straight to the next scene.
    disable(DOOR_OPEN);
    hide(PLATE_PLACED);
    hide(NO_PLATE);
    disable(CAT_CLOSE);
}

void Scene1::onFoodTouch() {
    inventory()->addItem(Items::ITEM_FOOD);
    // Disabled once taken, so the food cannot be collected twice.
    disable(FOOD);
    show(NO_PLATE);
}

void Scene1::onHoleTouch() {
    // A touch without the food in hand changes nothing here.
    if (!inventory()->isSelectedItem(Items::ITEM_FOOD)) return;
    inventory()->removeSelectedItem();
    show(PLATE_PLACED);
    // The two cats swap roles, and the hole is disabled with them so that this step cannot run
    // again.
    enable(CAT_CLOSE);
    disable(CAT);
    disable(HOLE);
    play(Audio::PLATE_PUT_DOWN);
}

void Scene1::onDoorTouch() {
    if (!inventory()->isSelectedItem(Items::ITEM_KEY)) return;
    // The key goes before the sound starts. As input stays on, a second touch during the sound
    // finds no key selected and cannot start the unlocking twice.
    inventory()->removeSelectedItem();
    // Input stays on while the lock turns.
    playThen(Audio::UNLOCK_CEIL_DOORS, [this] {
        disable(DOOR);
        enable(DOOR_OPEN);
        show(DOOR_OPENNED);
        play(Audio::OPEN_CEIL_DOORS);
    });
}

void Scene1::onDoorOpenTouch() { sceneNavigator()->moveToScene(Scenes::SCENE_6); }

void Scene1::onDialogClose(const std::string& line) {
    // The close-up waits until the cat's line has been closed; other lines pass without effect.
    if (line == Line::dialog_Scene1_catClose) sceneNavigator()->zoomScene(Scenes::SCENE_7);
}

void Scene1::onWillMoveToScene(const zorvi::event::SceneEvent& event) {
    const auto isCell = [](const std::shared_ptr<zorvi::model::Scene>& scene) {
        return scene->name() == Scenes::SCENE_1;
    };
    auto& player = runtime::SoundPlayer::current();
    // Leaving the cell is tested first and settles the sound whatever the target is. Otherwise the
    // new scene decides: entering the cell gives earth, and moving between two other scenes gives
    // stone. With no new scene, and an old one that is not the cell, nothing plays.
    if (event.oldScene && isCell(event.oldScene)) {
        player.play(Audio::EARTH_WALK);
    } else if (event.newScene) {
        player.play(isCell(event.newScene) ? Audio::EARTH_WALK : Audio::STONE_WALK);
    }
}

}  // namespace game
