/*
 * Runs a room of puzzles that depend on one another, using the visibility of its objects as the
 * record of what is done. The connection and the battery can be repaired in either order, and the
 * second repair lights the lamp. Both are also needed before the wire can be fitted: the repaired
 * connection supplies the hot spot and the visible acid passes the test. Fitting the wire swaps
 * the living fish for the death clip and makes the safe cracker available, which is handed over
 * when its dialog line closes.
 */
#include "game/Scene4.h"

#include "game/Audio.h"
#include "game/Items.h"
#include "game/Line.h"
#include "game/Scenes.h"
#include "runtime/display/MovieClip.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"

namespace game {

namespace {

const std::string BOARD = "board";
const std::string HOOK = "hook";
const std::string NO_HOOK = "noHook";
const std::string CONNECTION = "connection";
const std::string FIXED_CONNECTION = "fixedConnection";
const std::string WIRES_CONNECTED = "wiresConnected";
const std::string BATTERY = "battery";
// The acid in the battery.
const std::string ACID = "acid";
const std::string TANK = "tank";
const std::string TANK_DEAD = "tankDead";
const std::string SAFE_CRACKER = "safeCracker";
const std::string SAFE_CRACKER_DANGER = "safeCrackerDanger";
const std::string NO_SAFE_CRACKER = "noSafeCracker";
const std::string FISHES_ALIVE = "fishesAlive";
const std::string FISH_DEATH = "fishDeath";
// The hub's picture of the fitted wire.
const std::string NEW_WIRE = "newWire";
const std::string LAMP = "lamp4";

}  // namespace

void Scene4::bindHandlers() {
    onRelease(BOARD, [this] { onBoardTouch(); });
    onRelease(HOOK, [this] { onHookTouch(); });
    onRelease(CONNECTION, [this] { onConnectionTouch(); });
    onRelease(BATTERY, [this] { onBatteryTouch(); });
    onRelease(FIXED_CONNECTION, [this] { onFixedConnectionTouch(); });
    onDialogClosed([this](const std::string& line) { onDialogClose(line); });
}

void Scene4::applyStartState() {
    hideAndDisable(NO_HOOK);
    hideAndDisable(WIRES_CONNECTED);
    hideAndDisable(ACID);
    disable(SAFE_CRACKER);
    hideAndDisable(NO_SAFE_CRACKER);
    disable(FIXED_CONNECTION);
    clip(FISHES_ALIVE).play();
    object(FISHES_ALIVE)->mouseEnabled(false);
    // Stopped while hidden, so the death plays only once onFixedConnectionTouch starts it.
    clip(FISH_DEATH).stop();
    hideAndDisable(FISH_DEATH);
    disable(TANK_DEAD);
}

void Scene4::restoreState() {
    if (object(FISHES_ALIVE)->visible()) clip(FISHES_ALIVE).play();
    runtime::MovieClip& death = clip(FISH_DEATH);
    // A death clip already on its last frame is left there; playing it again would run the death a
    // second time.
    if (object(FISH_DEATH)->visible() && death.currentFrame() < death.totalFrames()) death.play();
}

void Scene4::onBoardTouch() {
    // The glasses stay selected and in the inventory, so the board can be opened again.
    if (inventory()->isSelectedItem(Items::ITEM_GLASSES)) sceneNavigator()->zoomScene(Scenes::SCENE_4_BOARD);
}

void Scene4::onHookTouch() {
    inventory()->addItem(Items::ITEM_HOOK);
    object(NO_HOOK)->visible(true);
    disable(HOOK);
}

void Scene4::onConnectionTouch() {
    if (!inventory()->isSelectedItem(Items::ITEM_PLIERS)) return;
    // The pliers are only deselected and stay in the inventory, unlike the acid and the wire,
    // which are used up.
    inventory()->deselectCurrentItem();
    playLockedThen(Audio::PLIERS, [this] {
        disable(CONNECTION);
        enable(FIXED_CONNECTION);
        object(WIRES_CONNECTED)->visible(true);
        // The wires are shown before the acid is tested, and onBatteryTouch does the mirror image.
        // Whichever repair finishes first finds the other undone and leaves the lamp alone.
        if (object(ACID)->visible()) turnOnLamp();
    });
}

void Scene4::onBatteryTouch() {
    if (!inventory()->isSelectedItem(Items::ITEM_ACID)) return;
    // The acid leaves the inventory at once, but the battery counts as filled only in the
    // completion, when ACID becomes visible.
    inventory()->removeSelectedItem();
    playLockedThen(Audio::ACID, [this] {
        disable(BATTERY);
        object(ACID)->visible(true);
        if (object(WIRES_CONNECTED)->visible()) turnOnLamp();
    });
}

void Scene4::onFixedConnectionTouch() {
    // With the battery still empty the touch does nothing and the wire stays selected, so it is
    // not lost by trying too early.
    if (!inventory()->isSelectedItem(Items::ITEM_WIRE_CLEAN) || !object(ACID)->visible()) return;
    inventory()->removeSelectedItem();
    object(FISHES_ALIVE)->visible(false);
    clip(FISHES_ALIVE).stop();
    object(FISH_DEATH)->visible(true);
    clip(FISH_DEATH).play();
    // TANK and SAFE_CRACKER_DANGER give way to TANK_DEAD and SAFE_CRACKER, so later touches reach
    // the hot spots meant for a tank with dead fish.
    enable(TANK_DEAD);
    disable(TANK);
    enable(SAFE_CRACKER);
    disable(SAFE_CRACKER_DANGER);
    hubObject(NEW_WIRE)->visible(true);
    play(Audio::ELECTRICITY);
}

void Scene4::onDialogClose(const std::string& line) {
    // The item is given when this line closes, not on the touch itself; other lines closing in the
    // room pass through without effect.
    if (line != Line::dialog_Scene4_safeCracker) return;
    inventory()->addItem(Items::ITEM_SAFE_CRACKER);
    disable(SAFE_CRACKER);
    object(NO_SAFE_CRACKER)->visible(true);
}

// Runs in the completion of whichever of the connection and the battery ends second: lit once.
void Scene4::turnOnLamp() { turnOnHubLamp(LAMP); }

}  // namespace game
