/*
 * Routes each key press from the stage to the focus area named by activeHighlights_, and changes
 * that name when an area dispatches FOCUS_CHANGED. The constructor builds the four areas around
 * one shared view, listens to their requests, gives the first focus and only then turns the keys
 * on. keyListener_ doubles as the on/off state of the input: an empty handle means the keys are
 * off.
 */
#include "zorvi/gameplay/KeyboardHighlights.h"

#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Stage.h"
#include "zorvi/event/HighlightsEvent.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/gameplay/Save.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/DialogManager.h"
#include "zorvi/model/Game.h"
#include "zorvi/view/base/GameView.h"

namespace zorvi::gameplay {

using event::HighlightsEvent;

KeyboardHighlights::KeyboardHighlights(const std::shared_ptr<model::Game>& game, const std::shared_ptr<runtime::Stage>& stage)
    : stage_(stage), view_(game->viewFactory()->createGameHighlightsView()), game_(game) {
    game->view()->highlightsContainer()->addChild(view_);
    sceneHighlights_ = std::make_shared<SceneHighlights>(game, view_);
    inventoryHighlights_ = std::make_shared<InventoryHighlights>(game, view_);
    dialogHighlights_ = std::make_shared<DialogHighlights>(game, view_);
    modalHighlights_ = std::make_shared<ModalHighlights>(game, view_);
    auto hearFocusRequests = [this](const std::shared_ptr<runtime::EventDispatcher>& area) {
        focusRequests_.on<HighlightsEvent>(area, HighlightsEvent::FOCUS_CHANGED, [this](HighlightsEvent& request) {
            onFocusChanged(request.highlightsToFocus.value_or(""));
        });
    };
    hearFocusRequests(sceneHighlights_);
    hearFocusRequests(inventoryHighlights_);
    hearFocusRequests(dialogHighlights_);
    hearFocusRequests(modalHighlights_);
    // The first focus is given directly, not through onFocusChanged, since no area held it before
    // and none should be told it lost it.
    activeHighlights_ = game->dialogManager()->hasDialogOpened() ? HighlightsEvent::DIALOG_HIGHLIGHTS
                                                                 : HighlightsEvent::SCENE_HIGHLIGHTS;
    area(activeHighlights_).gainedFocus();
    unlockInput();
}

// The listener captures a bare pointer to the hub and the stage may outlive it, so it must be
// detached here.
KeyboardHighlights::~KeyboardHighlights() { lockInput(); }

void KeyboardHighlights::lockInput() {
    if (!keyListener_) return;
    if (auto stage = stage_.lock()) stage->removeEventListener(keyListener_);
    keyListener_ = {};
}

void KeyboardHighlights::unlockInput() {
    // A second listener would answer each key twice, so an existing one is kept.
    if (cleared_ || keyListener_) return;
    auto stage = stage_.lock();
    if (!stage) return;
    keyListener_ = stage->on<runtime::KeyboardEvent>(runtime::KeyboardEvent::KEY_DOWN,
                                                     [this](runtime::KeyboardEvent& key) { onKeyDown(key); });
}

void KeyboardHighlights::clearInput() {
    lockInput();
    // An ended game must neither save again nor answer keys, even if a script unlocks it afterwards.
    cleared_ = true;
}

void KeyboardHighlights::onKeyDown(const runtime::KeyboardEvent& key) {
    // Held until the key is handled, and with it this hub, even if the key ends the game and its owner
    // lets it go.
    const auto game = game_.lock();
    if (!game) return;
    // A scene entered without a fade just before, by a tap or by this very key, gets its marks first.
    sceneHighlights_->catchUp();
    // Bound before the key acts: if the key moves the focus, the area that receives it does not
    // get the same key too.
    IHighlights& active = area(activeHighlights_);
    switch (key.keyCode) {
        case KEY_LEFT: active.controlLeft(); break;
        case KEY_UP: active.controlUp(); break;
        case KEY_RIGHT: active.controlRight(); break;
        case KEY_DOWN: active.controlDown(); break;
        case KEY_ENTER: active.controlEnter(); break;
        case KEY_SAVE: game->save(); break;
        case KEY_DELETE_SAVE: Save::deleteGameSave(game->settings()->gameSaveLocation.value_or("")); break;
        default: break;
    }
    sceneHighlights_->catchUp();
}

void KeyboardHighlights::onFocusChanged(const std::string& area) {
    this->area(activeHighlights_).lostFocus();
    activeHighlights_ = area;
    // The name must be set before this call, because gainedFocus may itself ask for another area,
    // as the inventory does when no item is held. The nested call then takes leave of the
    // inventory, not of the area that was left before it.
    this->area(activeHighlights_).gainedFocus();
}

IHighlights& KeyboardHighlights::area(const std::string& name) const {
    if (name == HighlightsEvent::INVENTORY_HIGHLIGHTS) return *inventoryHighlights_;
    if (name == HighlightsEvent::DIALOG_HIGHLIGHTS) return *dialogHighlights_;
    if (name == HighlightsEvent::MODAL_HIGHLIGHTS) return *modalHighlights_;
    // Also reached for a request that names no area, which arrives as an empty string.
    return *sceneHighlights_;
}

}  // namespace zorvi::gameplay
