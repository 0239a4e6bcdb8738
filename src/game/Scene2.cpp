/*
 * Splits its work between touches and closed dialogs: the touch handlers use items on the lasers,
 * the button and the hole, while the watch, pen, chair leg and wire are handed over when their
 * line closes. Placing the mirror opens the way to the wires and the button. Some results also
 * reach beyond this room, to objects and a lamp of the hub.
 */
#include "game/Scene2.h"

#include "game/Audio.h"
#include "game/Items.h"
#include "game/Line.h"
#include "game/Scenes.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"

namespace game {

namespace {

const std::string CHAIR = "chair";
const std::string LASERS = "lasers";
const std::string BUTTON = "button";
const std::string HOLE = "hole";
const std::string WIRES = "wires";
const std::string WATCH = "watch";
const std::string PEN = "pen";
const std::string NO_WATCH = "noWatch";
const std::string NO_PEN = "noPen";
const std::string NO_LEG = "noLeg";
const std::string MIRROR_PLACED = "mirrorPlaced";
const std::string LASERS_ON = "lasersOn";
const std::string BUTTON_PRESSED = "buttonPressed";

}  // namespace

void Scene2::bindHandlers() {
    onRelease(CHAIR, [this] { onChairTouch(); });
    onRelease(LASERS, [this] { onLasersTouch(); });
    onRelease(BUTTON, [this] { onButtonTouch(); });
    onRelease(HOLE, [this] { onHoleTouch(); });
    onDialogClosed([this](const std::string& line) { onDialogClose(line); });
}

void Scene2::applyStartState() {
    for (const std::string& name : {NO_WATCH, NO_PEN, NO_LEG, MIRROR_PLACED}) hideAndDisable(name);
    // It stays visible at the start but takes no mouse input; onLasersTouch hides it later.
    object(LASERS_ON)->mouseEnabled(false);
    hideAndDisable(BUTTON_PRESSED);
    // The wires and the button stay out of reach until the mirror is in place.
    disable(WIRES);
    disable(BUTTON);
}

void Scene2::onChairTouch() {
    // The chair's two lines with the fist show on this touch; the leg comes when the second closes.
    if (inventory()->isSelectedItem(Items::ITEM_FORCE)) play(Audio::WOOD_CHAIR_BREAK);
}

void Scene2::onLasersTouch() {
    if (!inventory()->isSelectedItem(Items::ITEM_MIRROR_AND_CHAIR_LEG)) return;
    // The combined item is spent here, and LASERS is disabled below, so the mirror is placed once.
    inventory()->removeSelectedItem();
    show(MIRROR_PLACED);
    object(LASERS_ON)->visible(false);
    enable(WIRES);
    enable(BUTTON);
    disable(LASERS);
    // The hub has its own object for the dead lasers, which must change together with this room.
    hubObject("lasersOff")->visible(true);
    play(Audio::LASER_FADE);
}

void Scene2::onButtonTouch() {
    // Disabled first, so a single press lights the hub's lamp and later touches do nothing.
    disable(BUTTON);
    show(BUTTON_PRESSED);
    turnOnHubLamp("lamp2");
}

void Scene2::onHoleTouch() {
    if (!inventory()->isSelectedItem(Items::ITEM_WATCH_HOOK)) return;
    // The watch-hook stays: the hole may be fished again.
    playLockedThen(Audio::HOOK_THROW, [this] {
        // The hook is put out of hand before the close-up opens, but it remains in the inventory.
        inventory()->deselectCurrentItem();
        sceneNavigator()->zoomScene(Scenes::SCENE_2_PLIERS);
    });
}

// Each branch gives an item and disables its source, so it cannot be collected again. A line that
// matches none of them changes nothing.
void Scene2::onDialogClose(const std::string& line) {
    if (line == Line::dialog_Scene2_watch) {
        inventory()->addItem(Items::ITEM_WATCH);
        disable(WATCH);
        showEverywhere(NO_WATCH);
    } else if (line == Line::dialog_Scene2_pen_2) {
        inventory()->addItem(Items::ITEM_PEN);
        disable(PEN);
        showEverywhere(NO_PEN);
    } else if (line == Line::dialog_Scene2_chair_ItemForce_2) {
        // The fist is only deselected, not removed, so it remains available after the chair is
        // broken.
        inventory()->deselectCurrentItem();
        inventory()->addItem(Items::ITEM_CHAIR_LEG);
        disable(CHAIR);
        showEverywhere(NO_LEG);
    } else if (line == Line::dialog_Scene2_wires) {
        // Unlike the other three, the wires have no object to show for their absence, so disabling
        // them is enough.
        inventory()->addItem(Items::ITEM_WIRE);
        disable(WIRES);
    }
}

}  // namespace game
