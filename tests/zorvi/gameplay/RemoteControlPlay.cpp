/*
 * Plays the television fixture game through key presses and records the pointer events that arrive
 * at its scene and inventory layers. start() builds the game, lets it come to rest and then hangs
 * the listeners; queries and steering need it first, since they reach the game through the fixture
 * it makes. Steering is a loop of looking and pressing: read where the cursor and the wanted mark
 * are, press one arrow, run the clock, read again. The listeners fill one shared list, which
 * takePointerEvents() hands out and empties.
 */
#include "zorvi/gameplay/RemoteControlPlay.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/MouseEvent.h"
#include "zorvi/event/HighlightsEvent.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/KeyboardHighlightsView.h"

namespace zorvi::gameplay {

void RemoteControlPlay::start(const std::function<void(GameSettings&)>& configure, const Names& held) {
    fixture = std::make_unique<fixture::FixtureGame>(GameSettings::PLATFORM_TV);
    // An empty function, the default, would throw when called. The settings are changed here
    // because startNewGame() comes next.
    if (configure) configure(fixture->settings());
    fixture->startNewGame();
    for (const std::string& name : held) game().inventory()->addItem(name, true);
    settle();
    // The layers hear what bubbles up from the targets; the targets' own listeners stay as they are.
    const auto& view = *game().view();
    // Hung on only after settle(), so what the opening of the game sends is not in the record.
    for (const auto& layer : {view.sceneContainer(), view.inventoryContainer()}) {
        for (const std::string& type : {runtime::MouseEvent::MOUSE_OVER, runtime::MouseEvent::MOUSE_OUT, runtime::MouseEvent::MOUSE_UP}) {
            const std::string shortName = type == runtime::MouseEvent::MOUSE_OVER ? "over " : type == runtime::MouseEvent::MOUSE_OUT ? "out " : "up ";
            // shortName is captured by value because it ends with each turn of the loop. The layer
            // is kept beside the handle, since removal needs both.
            listening_.emplace_back(layer, layer->addEventListener(type, [this, shortName](runtime::Event& event) {
                const auto* target = dynamic_cast<const runtime::DisplayObject*>(event.target());
                pointerEvents_.push_back(shortName + (target ? target->name() : "?"));
            }));
        }
    }
}

// The listeners hold this object's address, so they come off before it goes. Without a start() the
// list is empty and the fixture null, and both steps do nothing.
void RemoteControlPlay::TearDown() {
    for (const auto& [layer, handle] : listening_) layer->removeEventListener(handle);
    listening_.clear();
    fixture.reset();
}

void RemoteControlPlay::press(std::uint32_t keyCode) {
    fixture->host().keyDown(keyCode);
    fixture->host().keyUp(keyCode);
}

void RemoteControlPlay::pressAndSettle(std::uint32_t keyCode) {
    press(keyCode);
    settle();
}

KeyboardHighlights& RemoteControlPlay::hub() const {
    const auto& hub = game().keyboardHighlights();
    if (!hub) throw std::logic_error("The television game has no focus navigation.");
    return *hub;
}

namespace {

// A null container gives an empty list, as the loop condition tests it before each access.
RemoteControlPlay::Names namesIn(const runtime::DisplayObjectContainerPtr& marks) {
    RemoteControlPlay::Names names;
    for (int index = 0; marks && index < marks->numChildren(); ++index) names.push_back(marks->getChildAt(index)->name());
    return names;
}

// Takes x and y as the upper left corner; top is the shift of the container around it. With y 10,
// height 20 and top -30 the centre lies at -10.
runtime::Point centreOf(const runtime::DisplayObject& shown, double top = 0) {
    return {shown.x() + shown.width() / 2, top + shown.y() + shown.height() / 2};
}

}  // namespace

RemoteControlPlay::Names RemoteControlPlay::sceneMarks() const { return namesIn(hub().view()->sceneHighlights()); }

RemoteControlPlay::Names RemoteControlPlay::inventoryMarks() const { return namesIn(hub().view()->inventoryHighlights()); }

runtime::Point RemoteControlPlay::cursorCentre() const { return centreOf(*hub().view()->navigator()); }

runtime::Point RemoteControlPlay::sceneMarkCentre(const std::string& name) const {
    const auto mark = hub().view()->sceneHighlights()->getChildByName(name);
    if (!mark) throw std::logic_error("No scene mark " + name + ".");
    return centreOf(*mark);
}

runtime::Point RemoteControlPlay::inventoryMarkCentre(int index) const {
    const auto& marks = hub().view()->inventoryHighlights();
    return centreOf(*marks->getChildAt(index), marks->y());
}

// Greedy steering along the longer distance first: for dx 30 and dy -80 it tries UP, and RIGHT
// only if UP did not change the selection.
void RemoteControlPlay::focusOn(const std::string& mark) {
    if (hub().activeHighlights() == event::HighlightsEvent::INVENTORY_HIGHLIGHTS) pressAndSettle(LEFT);
    // The limit ends a walk in which the selection keeps changing without arriving.
    for (int presses = 0; presses < 20; ++presses) {
        if (hub().sceneHighlights()->selectedName() == mark) return;
        const runtime::Point from = cursorCentre();
        const runtime::Point to = sceneMarkCentre(mark);
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const std::uint32_t across = dx < 0 ? LEFT : RIGHT;
        const std::uint32_t along = dy < 0 ? UP : DOWN;
        const bool acrossFirst = std::abs(dx) >= std::abs(dy);
        const std::string before = hub().sceneHighlights()->selectedName();
        for (const std::uint32_t key : {acrossFirst ? across : along, acrossFirst ? along : across}) {
            pressAndSettle(key);
            // Right past the last mark leads into the column; back to where the cursor was.
            if (hub().activeHighlights() == event::HighlightsEvent::INVENTORY_HIGHLIGHTS) pressAndSettle(LEFT);
            if (hub().sceneHighlights()->selectedName() != before) break;
        }
        // Neither arrow moved the selection, so further rounds would only repeat the same two
        // presses.
        if (hub().sceneHighlights()->selectedName() == before) break;
    }
    // Asked again here because the last allowed round may have reached the mark after the check at
    // its start.
    if (hub().sceneHighlights()->selectedName() != mark) ADD_FAILURE() << "The arrows do not lead to the mark " << mark << ".";
}

void RemoteControlPlay::focusOnSlot(const std::string& item) {
    for (int presses = 0; presses < 20 && hub().activeHighlights() != event::HighlightsEvent::INVENTORY_HIGHLIGHTS; ++presses) {
        pressAndSettle(RIGHT);
    }
    const Names slots = inventoryMarks();
    const auto wanted = std::find(slots.begin(), slots.end(), item);
    // Covers both an item without a slot and a column not reached within the twenty presses.
    if (wanted == slots.end() || hub().activeHighlights() != event::HighlightsEvent::INVENTORY_HIGHLIGHTS) {
        ADD_FAILURE() << "The arrows do not lead to the slot of " << item << ".";
        return;
    }
    const int index = static_cast<int>(wanted - slots.begin());
    while (hub().inventoryHighlights()->selectedIndex() < index) pressAndSettle(DOWN);
    while (hub().inventoryHighlights()->selectedIndex() > index) pressAndSettle(UP);
}

RemoteControlPlay::Names RemoteControlPlay::takePointerEvents() { return std::exchange(pointerEvents_, {}); }

}  // namespace zorvi::gameplay
