/*
 * Runs a room whose hot spots stay disabled until one dialog line closes with the loaded pen used
 * on the bridge. That event enables the button, the mirror and the lockers; two of the lockers
 * then enable what lies inside them, so the cloth and the yearbook need two unlocking steps.
 * Handlers disable what was used and show its changed picture, except for the yearbook, which can
 * be opened repeatedly.
 */
#include "game/Scene5.h"

#include "game/Audio.h"
#include "game/Items.h"
#include "game/Line.h"
#include "game/Scenes.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/SceneNavigator.h"

namespace game {

namespace {

const std::string BRIDGE = "bridge";
const std::string BUTTON = "button";
const std::string MIRROR = "mirror";
const std::string CLOTH = "cloth";
const std::string YEARBOOK = "yearbook";
const std::string BRIDGE_DOWN = "bridgeDown";
const std::string BUTTON_PRESSED = "buttonPressed";
const std::string L2_NO_CLOTH = "L2NoCloth";
const std::string BROKEN_MIRROR = "brokenMirror";

std::string lockerName(int number) { return "locker" + std::to_string(number); }
// Takes the digit as a character, so '2' gives "L2Open"; an int passed here would be converted to
// a character code.
std::string openLockerName(char number) { return std::string("L") + number + "Open"; }

}  // namespace

void Scene5::bindHandlers() {
    onDialogClosed([this](const std::string& line) { onDialogClose(line); });
    for (int number = 1; number <= LOCKERS; ++number) {
        // The name is captured by value, so each handler keeps its own locker after the loop moves
        // on.
        onRelease(lockerName(number), [this, locker = lockerName(number)] { onLockerTouch(locker); });
    }
    onRelease(CLOTH, [this] { onClothTouch(); });
    onRelease(MIRROR, [this] { onMirrorTouch(); });
    onRelease(BUTTON, [this] { onButtonTouch(); });
    onRelease(YEARBOOK, [this] { onYearbookTouch(); });
}

void Scene5::applyStartState() {
    hideAndDisable(BRIDGE_DOWN);
    hideAndDisable(BUTTON_PRESSED);
    disable(BUTTON);
    disable(MIRROR);
    hideAndDisable(L2_NO_CLOTH);
    disable(CLOTH);
    disable(YEARBOOK);
    for (int number = 1; number <= LOCKERS; ++number) {
        // Adding to '0' turns 3 into '3', which works only while locker numbers have one digit.
        hideAndDisable(openLockerName(static_cast<char>('0' + number)));
        disable(lockerName(number));
    }
    hideAndDisable(BROKEN_MIRROR);
}

void Scene5::onDialogClose(const std::string& line) {
    // Only the loaded pen's line counts; any other line closing here leaves the bridge up and the
    // pen in the inventory.
    if (line != Line::dialog_Scene5_bridge_ItemPenLoaded) return;
    inventory()->removeSelectedItem();
    disable(BRIDGE);
    enable(BUTTON);
    enable(MIRROR);
    for (int number = 1; number <= LOCKERS; ++number) enable(lockerName(number));
    playLockedThen(Audio::PEN_SHOT, [this] {
        // Shown in the completion, so the bridge comes down after the shot and not along with it.
        showEverywhere(BRIDGE_DOWN);
        play(Audio::BRIDGE_FALL);
    });
}

void Scene5::onLockerTouch(const std::string& locker) {
    // "locker2" gives '2', which picks "L2Open" and also enables the cloth; '4' enables the
    // yearbook, and the other two lockers only open.
    const char number = locker.back();
    disable(locker);
    show(openLockerName(number));
    if (number == '2') enable(CLOTH);
    if (number == '4') enable(YEARBOOK);
    play(Audio::LOCKER_OPEN);
}

void Scene5::onClothTouch() {
    inventory()->addItem(Items::ITEM_CLOTH);
    disable(CLOTH);
    show(L2_NO_CLOTH);
}

void Scene5::onMirrorTouch() {
    if (!inventory()->isSelectedItem(Items::ITEM_FABRIC_FORCE)) return;
    inventory()->removeSelectedItem();
    disable(MIRROR);
    show(BROKEN_MIRROR);
    // The mirror is disabled and the fist removed beforehand, so the completion adds a single
    // shard once the sound is over.
    playLockedThen(Audio::MIRROR_BREAK, [this] {
        inventory()->addItem(Items::ITEM_MIRROR_SHARD);
    });
}

void Scene5::onButtonTouch() {
    disable(BUTTON);
    show(BUTTON_PRESSED);
    turnOnHubLamp("lamp1");
}

void Scene5::onYearbookTouch() {
    sceneNavigator()->zoomScene(Scenes::SCENE_5_YEARBOOK);
    play(Audio::YEARBOOK_OPEN);
}

}  // namespace game
