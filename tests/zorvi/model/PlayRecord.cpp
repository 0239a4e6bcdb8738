/*
 * Turns the announcements of a game's inventory, dialogue manager and description manager into
 * lines of text, so that tests can compare whole sequences. The constructor registers one listener
 * per event type through a common helper, and each listener appends to one of two lists as its
 * event is sent. The helper remembers every registration with a weak pointer to its sender, and
 * the destructor uses these to detach. The game and its three senders must exist before a record
 * is made.
 */
#include "zorvi/model/PlayRecord.h"

#include "zorvi/event/DescriptionEvent.h"
#include "zorvi/event/DialogEvent.h"
#include "zorvi/event/InventoryEvent.h"
#include "zorvi/event/ItemEvent.h"
#include "zorvi/gameplay/DescriptionManager.h"
#include "zorvi/model/Item.h"

namespace zorvi::model {

namespace {

// An event without an item is written as "none" and does not fail.
std::string nameOf(const ItemPtr& item) { return item ? item->nameWithSuffix() : "none"; }

// A missing list and an empty one both give "[]".
std::string listOf(const std::optional<std::vector<ItemPtr>>& items) {
    std::string text = "[";
    // The opening bracket already makes the length 1, so the first item gets no comma and later
    // ones do: "[", then "[A", then "[A, B".
    for (const ItemPtr& item : items.value_or(std::vector<ItemPtr>{})) text += (text.size() > 1 ? ", " : "") + nameOf(item);
    return text + "]";
}

}  // namespace

template <class E, class F>
void PlayRecord::listen(const std::shared_ptr<runtime::EventDispatcher>& sender, const std::string& type, F&& listener) {
    // The sender is held weakly, so a record never keeps a game's parts alive.
    listening_.emplace_back(sender, sender->on<E>(type, std::forward<F>(listener)));
}

PlayRecord::PlayRecord(const fixture::FixtureGame& fixture, bool withHovers) {
    const GamePtr& game = fixture.game();
    const InventoryPtr& inventory = game->inventory();
    std::vector<std::string> itemTypes{event::ItemEvent::ITEM_SELECTED, event::ItemEvent::ITEM_DESELECTED};
    if (withHovers) itemTypes.insert(itemTypes.end(), {event::ItemEvent::ITEM_HOVER_OVER, event::ItemEvent::ITEM_HOVER_OUT});
    for (const std::string& type : itemTypes) {
        // The type is captured by copy, because the loop's variable is gone when the event
        // arrives; this is a bare pointer, valid until the destructor detaches the listener.
        listen<event::ItemEvent>(inventory, type, [this, type](event::ItemEvent& announced) {
            events.push_back(type + " " + nameOf(announced.item));
        });
    }
    using event::InventoryEvent;
    listen<InventoryEvent>(inventory, InventoryEvent::ITEM_ADDED, [this](InventoryEvent& announced) {
        events.push_back("itemAdded " + nameOf(announced.addedItem));
    });
    listen<InventoryEvent>(inventory, InventoryEvent::ITEM_REMOVED, [this](InventoryEvent& announced) {
        events.push_back("itemRemoved " + nameOf(announced.removedItem));
    });
    listen<InventoryEvent>(inventory, InventoryEvent::ITEM_SELECTION_SWITCHED, [this](InventoryEvent& announced) {
        events.push_back("itemSelectionSwitched " + nameOf(announced.oldItem) + " " + nameOf(announced.newItem));
    });
    listen<InventoryEvent>(inventory, InventoryEvent::ITEMS_ADDED, [this](InventoryEvent& announced) {
        events.push_back("itemsAdded " + listOf(announced.addedItems));
    });
    listen<InventoryEvent>(inventory, InventoryEvent::ITEMS_REMOVED, [this](InventoryEvent& announced) {
        events.push_back("itemsRemoved " + listOf(announced.removedItems));
    });
    listen<InventoryEvent>(inventory, InventoryEvent::ITEMS_COMBINED, [this](InventoryEvent& announced) {
        events.push_back("itemsCombined " + listOf(announced.requiredItems) + " " + listOf(announced.addedItems) + " " +
                         listOf(announced.removedItems));
    });
    // All four are written alike, the type followed by the dialogue line, or "none" when the event
    // carries no line.
    for (const std::string& type : {event::DialogEvent::DIALOG_OPENED, event::DialogEvent::LINE_SHOWED,
                                    event::DialogEvent::LINE_HIDDEN, event::DialogEvent::DIALOG_CLOSED}) {
        listen<event::DialogEvent>(game->dialogManager(), type, [this, type](event::DialogEvent& announced) {
            events.push_back(type + " " + announced.line.value_or("none"));
        });
    }
    listen<event::DescriptionEvent>(game->descriptionManager(), event::DescriptionEvent::LINE_SHOWED,
                                                           [this](event::DescriptionEvent& announced) {
                                                               descriptions.push_back(announced.text.value_or("none"));
                                                           });
    // The text is ignored here, so hiding reads the same whatever was shown.
    listen<event::DescriptionEvent>(game->descriptionManager(), event::DescriptionEvent::LINE_HIDDEN,
                                                           [this](event::DescriptionEvent&) { descriptions.push_back("hidden"); });
}

// The listeners point to this record and must not outlive it. A sender that is already gone took
// its listeners with it and is skipped.
PlayRecord::~PlayRecord() {
    for (const auto& [sender, handle] : listening_) {
        if (auto dispatcher = sender.lock()) dispatcher->removeEventListener(handle);
    }
}

// The exchange hands out the old list and puts an empty one in its place, so the next call gives
// only what was sent since.
std::vector<std::string> PlayRecord::takeEvents() { return std::exchange(events, {}); }

std::vector<std::string> PlayRecord::takeDescriptions() { return std::exchange(descriptions, {}); }

}  // namespace zorvi::model
