// Remote-control focus navigation of the television flavour: the hub that hears the display surface's key
// presses and hands the arrows and Enter to the one focus area that has the focus (the scene, the item
// column, the open dialogue or the open modal), and that moves the focus when an area asks. Space saves
// the game and C deletes the saved game, whichever area has the focus.
//
// Its view, the marks and the cursor, lies in the game view's highlights layer. The game switches the key
// input off while it is locked and back on when unlocked; once the game has ended the keys are off for good.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/KeyboardEvent.h"
#include "zorvi/gameplay/DialogHighlights.h"
#include "zorvi/gameplay/InventoryHighlights.h"
#include "zorvi/gameplay/ModalHighlights.h"
#include "zorvi/gameplay/SceneHighlights.h"
#include "zorvi/view/base/KeyboardHighlightsView.h"

namespace runtime {
class Stage;
}
namespace zorvi::model {
class Game;
}

namespace zorvi::gameplay {

class KeyboardHighlights {
public:
    // Key codes of the remote control.
    static constexpr std::uint32_t KEY_LEFT = runtime::KeyboardEvent::LEFT;
    static constexpr std::uint32_t KEY_UP = runtime::KeyboardEvent::UP;
    static constexpr std::uint32_t KEY_RIGHT = runtime::KeyboardEvent::RIGHT;
    static constexpr std::uint32_t KEY_DOWN = runtime::KeyboardEvent::DOWN;
    static constexpr std::uint32_t KEY_ENTER = runtime::KeyboardEvent::ENTER;
    static constexpr std::uint32_t KEY_SAVE = runtime::KeyboardEvent::SPACE;
    // The letter C.
    static constexpr std::uint32_t KEY_DELETE_SAVE = 'C';

    // Builds the view in the highlights layer and the four areas, gives the focus to the dialogue when
    // one is open and otherwise to the scene, and starts hearing keys.
    KeyboardHighlights(const std::shared_ptr<model::Game>& game, const std::shared_ptr<runtime::Stage>& stage);
    ~KeyboardHighlights();
    KeyboardHighlights(const KeyboardHighlights&) = delete;
    KeyboardHighlights& operator=(const KeyboardHighlights&) = delete;

    // Keys off, and on again; unlocking a hub that hears keys changes nothing.
    void lockInput();
    void unlockInput();
    // Keys off for good: the game has ended.
    void clearInput();
    bool hearsKeys() const { return static_cast<bool>(keyListener_); }

    // The name of the area that has the focus, as a HighlightsEvent names it.
    const std::string& activeHighlights() const { return activeHighlights_; }
    const view::base::KeyboardHighlightsViewPtr& view() const { return view_; }
    const std::shared_ptr<SceneHighlights>& sceneHighlights() const { return sceneHighlights_; }
    const std::shared_ptr<InventoryHighlights>& inventoryHighlights() const { return inventoryHighlights_; }
    const std::shared_ptr<DialogHighlights>& dialogHighlights() const { return dialogHighlights_; }
    const std::shared_ptr<ModalHighlights>& modalHighlights() const { return modalHighlights_; }

private:
    void onKeyDown(const runtime::KeyboardEvent& key);
    void onFocusChanged(const std::string& area);
    // The area of that name; the scene for a name no area bears.
    IHighlights& area(const std::string& name) const;

    std::weak_ptr<runtime::Stage> stage_;
    view::base::KeyboardHighlightsViewPtr view_;
    std::shared_ptr<SceneHighlights> sceneHighlights_;
    std::shared_ptr<InventoryHighlights> inventoryHighlights_;
    std::shared_ptr<DialogHighlights> dialogHighlights_;
    std::shared_ptr<ModalHighlights> modalHighlights_;
    std::string activeHighlights_;
    std::weak_ptr<model::Game> game_;
    // The hub's listeners on its areas' focus requests.
    Subscriptions focusRequests_;
    runtime::ListenerHandle keyListener_;
    bool cleared_ = false;
};

using KeyboardHighlightsPtr = std::shared_ptr<KeyboardHighlights>;

}  // namespace zorvi::gameplay
