/*
 * Plays the game by keys alone, reading the highlight views to decide which key comes next. Each
 * public action that presses keys first goes through hub(), which waits until the game hears keys
 * and the action's own condition holds, closing one advert on the way. Steering is a feedback
 * loop: press an arrow, read the selection again, and stop at the target or when nothing moves.
 * Enter is pressed only once the selection is confirmed; otherwise a PlayError tells where the
 * cursor stuck.
 */
#include "play/RemoteControl.h"

#include <algorithm>
#include <cmath>

#include "play/Player.h"
#include "runtime/data/LocalStore.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "zorvi/event/HighlightsEvent.h"
#include "zorvi/gameplay/KeyboardHighlights.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/view/base/KeyboardHighlightsView.h"
#include "zorvi/view/base/SceneNavigatorView.h"

namespace play {

namespace {

using zorvi::event::HighlightsEvent;
using zorvi::gameplay::KeyboardHighlights;

// More presses than any way across the screen or down the column takes.
constexpr int MOST_PRESSES = 30;

// Takes x() and y() as the upper left corner, in the parent's coordinates.
runtime::Point centreOf(const runtime::DisplayObject& shown, double top = 0) {
    return {shown.x() + shown.width() / 2, top + shown.y() + shown.height() / 2};
}

bool hasMark(const runtime::DisplayObjectContainerPtr& marks, const std::string& name) {
    return marks && marks->getChildByName(name) != nullptr;
}

}  // namespace

void RemoteControl::press(std::uint32_t key) { player_.pressKey(key); }

// The wait ends on an advert or on a ready hub, so what ended it is checked again afterwards. The
// first advert is closed and the wait starts over; a second round that still meets one throws,
// which keeps the loop from running forever.
KeyboardHighlights& RemoteControl::hub(const std::function<bool(KeyboardHighlights&)>& ready, const std::string& what) {
    KeyboardHighlights* found = nullptr;
    std::string why;
    for (int adverts = 0;; ++adverts) {
        player_.waitUntil(
            [&] {
                const auto game = player_.game();
                // Looked up afresh at each poll, because the game may not exist yet when the wait
                // begins.
                found = game ? game->keyboardHighlights().get() : nullptr;
                return player_.shownOfClass("InterstitialScreen")(why) || (found != nullptr && found->hearsKeys() && ready(*found));
            },
            player_.options().waitLimitMs, what + " for the remote");
        // A player steers nothing an advert hides: Enter closes it first.
        if (!player_.shownOfClass("InterstitialScreen")(why)) return *found;
        if (adverts > 0) throw PlayError("Enter does not close the advert (" + player_.describeState() + ")");
        player_.closeAdvert();
    }
}

// Empty while there is no game or its navigator has no view.
std::string RemoteControl::backButtonMark() const {
    const auto game = player_.game();
    const auto navigator = game ? game->sceneNavigator()->view() : nullptr;
    return navigator ? navigator->backButton()->name() : std::string();
}

void RemoteControl::enterOnMark(const std::string& name, const std::string& what) {
    // An open dialogue or modal holds the focus, so arrows would not move the scene's cursor; the
    // mark must also exist and its layer be visible.
    const auto free = [&name](KeyboardHighlights& hub) {
        const std::string& area = hub.activeHighlights();
        return area != HighlightsEvent::DIALOG_HIGHLIGHTS && area != HighlightsEvent::MODAL_HIGHLIGHTS &&
               hub.view()->sceneHighlights()->visible() && hasMark(hub.view()->sceneHighlights(), name);
    };
    KeyboardHighlights& remote = hub(free, what);
    // From the item column the arrows would walk the slots, so Left first brings the focus back to
    // the scene.
    if (remote.activeHighlights() == HighlightsEvent::INVENTORY_HIGHLIGHTS) press(KeyboardHighlights::KEY_LEFT);
    // Each round aims from the cursor's present place to the mark. From (100, 100) to (300, 160),
    // dx is 200 and dy is 60, so Right is tried first, and Down only if Right leaves the selection
    // unchanged.
    for (int presses = 0; presses < MOST_PRESSES && remote.sceneHighlights()->selectedName() != name; ++presses) {
        const auto& marks = remote.view()->sceneHighlights();
        const auto mark = marks->getChildByName(name);
        // The scene may change during the presses and take the mark away; the check after the loop
        // then reports it.
        if (!mark) break;
        const runtime::Point from = centreOf(*remote.view()->navigator());
        const runtime::Point to = centreOf(*mark);
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const std::uint32_t across = dx < 0 ? KeyboardHighlights::KEY_LEFT : KeyboardHighlights::KEY_RIGHT;
        // y grows downwards, so a negative dy means the mark lies above.
        const std::uint32_t along = dy < 0 ? KeyboardHighlights::KEY_UP : KeyboardHighlights::KEY_DOWN;
        const bool acrossFirst = std::abs(dx) >= std::abs(dy);
        // A copy, since it is compared with the selection after the press.
        const std::string before = remote.sceneHighlights()->selectedName();
        for (const std::uint32_t key : {acrossFirst ? across : along, acrossFirst ? along : across}) {
            press(key);
            // Right past the last mark leads into the item column: back to where the cursor was.
            if (remote.activeHighlights() == HighlightsEvent::INVENTORY_HIGHLIGHTS) press(KeyboardHighlights::KEY_LEFT);
            if (remote.sceneHighlights()->selectedName() != before) break;
        }
        // Neither key moved the cursor, so further rounds would repeat the same two presses.
        if (remote.sceneHighlights()->selectedName() == before) break;
    }
    if (remote.sceneHighlights()->selectedName() != name) {
        throw PlayError("the arrows do not lead to the mark of " + what + " (the cursor rests on \"" +
                        remote.sceneHighlights()->selectedName() + "\")");
    }
    press(KeyboardHighlights::KEY_ENTER);
}

void RemoteControl::enterOnSlot(const std::string& item) {
    const auto free = [&item](KeyboardHighlights& hub) {
        const std::string& area = hub.activeHighlights();
        return area != HighlightsEvent::DIALOG_HIGHLIGHTS && area != HighlightsEvent::MODAL_HIGHLIGHTS &&
               hasMark(hub.view()->inventoryHighlights(), item);
    };
    KeyboardHighlights& remote = hub(free, "the slot of " + item);
    // Right may pass over several scene marks before it enters the column, hence the loop.
    for (int presses = 0; presses < MOST_PRESSES && remote.activeHighlights() != HighlightsEvent::INVENTORY_HIGHLIGHTS; ++presses) {
        press(KeyboardHighlights::KEY_RIGHT);
    }
    if (remote.activeHighlights() != HighlightsEvent::INVENTORY_HIGHLIGHTS) throw PlayError("Right does not lead into the item column");
    // A slot's place among the children is taken as the index the cursor reports: with the cursor
    // on 1 and the item at 3, Down is pressed twice.
    const auto& marks = *remote.view()->inventoryHighlights();
    int index = 0;
    while (index < marks.numChildren() && marks.getChildAt(index)->name() != item) ++index;
    for (int presses = 0; presses < MOST_PRESSES && remote.inventoryHighlights()->selectedIndex() != index; ++presses) {
        press(remote.inventoryHighlights()->selectedIndex() < index ? KeyboardHighlights::KEY_DOWN : KeyboardHighlights::KEY_UP);
    }
    // Also catches an item that left the column after the wait: index then equals the number of
    // children, which is no slot.
    if (remote.inventoryHighlights()->selectedIndex() != index) throw PlayError("Up and Down do not lead to the slot of " + item);
    press(KeyboardHighlights::KEY_ENTER);
}

void RemoteControl::pressSave() {
    // No condition beyond the game hearing keys, so a save can be asked for with a dialogue open.
    hub([](KeyboardHighlights&) { return true; }, "the save key");
    press(KeyboardHighlights::KEY_SAVE);
    // Returning only after the pending writes lets the caller read the save file or restart at
    // once.
    runtime::LocalStore::waitForPendingWrites();
}

void RemoteControl::enterOnDialogue() {
    // Waits for the dialogue to hold the focus; an earlier Enter would touch whatever the scene's
    // cursor rests on.
    hub([](KeyboardHighlights& remote) { return remote.activeHighlights() == HighlightsEvent::DIALOG_HIGHLIGHTS; }, "the dialogue");
    press(KeyboardHighlights::KEY_ENTER);
}

}  // namespace play
