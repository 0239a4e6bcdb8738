/*
 * Wires each scene's actions from an INIT listener added in the controller's constructor, so a
 * scene offers none of them until INIT is dispatched to its controller.
 */
#include "support/game/FixtureScripts.h"

#include "runtime/display/MovieClip.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"

namespace zorvi::fixture {

HallScript::HallScript() {
    addEventListener(INIT, [this](runtime::Event&) {
        actionTake("pen", "ItemPen");
        actionZoom("drawer", "Drawer");
        actionMove("door", "Study");
    });
}

DrawerScript::DrawerScript() {
    addEventListener(INIT, [this](runtime::Event&) { actionTake("bullets", "ItemBullets"); });
}

StudyScript::StudyScript() {
    addEventListener(INIT, [this](runtime::Event&) {
        actionMove("exit", "Hall");
        // The safe is looked up when the action runs, not while INIT is handled.
        actionUse(
            "safe", [this] { scene()->objectByName("safe")->view()->gotoAndStop(SAFE_OPEN_FRAME); },
            predicateItem("ItemPenLoaded"));
    });
}

}  // namespace zorvi::fixture
