/*
 * Keeps the items the player holds and those used up, and ties each held item to its slot in the
 * bar and its close-up. Quantities change through addOneUnit and removeOneUnit, which return an
 * item only when it enters or leaves the list; their callers collect these and then tell the bar
 * and the listeners. The selection is one saved id: setting it raises a change event, which
 * onSelectionChanged turns into bar updates and the item events the slots follow. A touch on a
 * slot ends in onItemTouched, which selects, deselects, shows a remark or runs a combination. init
 * has to come first, since it binds the game, makes the bar and registers the selection listener.
 */
#include "zorvi/model/Inventory.h"

#include <algorithm>

#include "Tavik/ManagedObjectContext.h"
#include "Tavik/ManagedObjectEvent.h"
#include "runtime/core/Errors.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/sound/SoundPlayer.h"
#include "zorvi/event/DialogEvent.h"
#include "zorvi/event/InventoryEvent.h"
#include "zorvi/event/ItemEvent.h"
#include "zorvi/gameplay/DescriptionManager.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/gameplay/ItemCombination.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/ModelLists.h"
#include "zorvi/model/Game.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/InventoryView.h"
#include "zorvi/view/base/ItemView.h"
#include "zorvi/view/base/ItemZoomView.h"

namespace zorvi::model {

using event::InventoryEvent;
using event::ItemEvent;

namespace {

const std::string COMBINE_ITEMS_LINE = "description_combineItems";
const std::string REMARK_PREFIX = "dialog_item_";

// The order of the arguments matters: items named "key" and "box" give "dialog_item_key_box", and
// swapped "dialog_item_box_key". An item without a name contributes an empty part.
std::string remarkKey(const Item& first, const Item& second) {
    return REMARK_PREFIX + first.name().value_or("") + "_" + second.name().value_or("");
}

// The slot's handler of each item event.
using SlotHandler = void (view::base::ItemView::*)(const ItemEvent&);
// makeViews registers every row for each new slot, so a handler added here reaches all slots made
// afterwards.
const std::pair<std::string, SlotHandler> SLOT_HANDLERS[] = {
    {ItemEvent::ITEM_SELECTED, &view::base::ItemView::onItemSelect},
    {ItemEvent::ITEM_DESELECTED, &view::base::ItemView::onItemDeselect},
    {ItemEvent::ITEM_HOVER_OVER, &view::base::ItemView::onItemHoverOver},
    {ItemEvent::ITEM_HOVER_OUT, &view::base::ItemView::onItemHoverOut},
};

// Compares pointers, not names: two items of the same name made at different times count as
// different.
bool contains(const Inventory::Items& items, const ItemPtr& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

// Needs the game's view factory and game view to exist already. Works for a new game and a
// restored one: items already in the list get their views here and are announced one by one as if
// just added.
void Inventory::init(const std::shared_ptr<Game>& game) {
    game_ = game;
    const view::base::InventoryViewPtr bar = game->viewFactory()->createInventoryView();
    view_ = bar;
    // A click on the bar's empty background drops the selection and hides the description. The
    // listener holds the inventory weakly, so the view does not keep the model alive.
    bar->background()->addEventListener(runtime::MouseEvent::CLICK, [self = self()](runtime::Event&) {
        auto inventory = self.lock();
        if (!inventory) return;
        inventory->selectedItemId(Tavik::ManagedObjectId::UNDEFINED);
        if (auto running = inventory->game_.lock()) running->descriptionManager()->hide();
    });
    game->view()->inventoryContainer()->addChild(bar);
    // The listener belongs to this inventory and reaches nothing else, so it may hold the inventory plainly.
    on<Tavik::ManagedObjectEvent>(ATTRIBUTE_SELECTED_ITEM_ID, [this](Tavik::ManagedObjectEvent& change) {
        onSelectionChanged(change.oldValue.objectAs<Tavik::ManagedObjectId>(),
                           change.newValue.objectAs<Tavik::ManagedObjectId>());
    });

    // The bar is on display and the selection listener registered by now, so whatever an
    // ITEM_ADDED listener does to the selection is already followed.
    items()->each([&](const Tavik::ManagedObjectPtr& held) {
        auto item = std::static_pointer_cast<Item>(held);
        makeViews(item);
        showAdded(item);
    });
    // The slots made in the loop are held until here because models refer to their views weakly;
    // from now on the bar, which has been given each item, has to keep them.
    madeSlots_.clear();
    // A restored selection was set before the listener existed and so raised no change event here;
    // it is shown and announced by hand, once the slots are there to react.
    if (const ItemPtr selected = selectedItem()) {
        bar->itemSelected(selected);
        announceItemEvent(ItemEvent::ITEM_SELECTED, selected);
    }
}

// Only the unit that creates the item is announced. Adding 3 of an item not yet held makes it with
// the first unit and raises its quantity by one with each of the other two. A quantity of zero or
// less does nothing.
void Inventory::addItem(const std::string& name, bool silent, int quantity) {
    for (int unit = 0; unit < quantity; ++unit) {
        if (const ItemPtr item = addOneUnit(name, silent)) showAdded(item);
    }
    madeSlots_.clear();
}

// Adds one unit per name and announces the new items together. A name listed twice finds its own
// new item the second time, before the bar has seen it, so madeSlots_ must keep the slot alive
// until the end.
void Inventory::addItems(const Names& names) {
    Items added;
    for (const auto& name : names) {
        if (const ItemPtr item = addOneUnit(name, false)) added.push_back(item);
    }
    // Nothing is announced when each name only raised the quantity of an item already held.
    if (!added.empty()) {
        view()->itemsAdded(added);
        InventoryEvent announcement(InventoryEvent::ITEMS_ADDED);
        announcement.addedItems = added;
        dispatchEvent(announcement);
    }
    madeSlots_.clear();
}

void Inventory::showAdded(const ItemPtr& item) {
    view()->itemAdded(item);
    InventoryEvent added(InventoryEvent::ITEM_ADDED);
    added.addedItem = item;
    dispatchEvent(added);
}

// Removes unit by unit and announces only the item's departure. With 2 held and 5 asked for, the
// first pass lowers the quantity to 1, the second removes the item and returns, and the rest is
// dropped. A name not held changes nothing.
void Inventory::removeItem(const std::string& name, int quantity) {
    for (int unit = 0; unit < quantity; ++unit) {
        if (const ItemPtr item = removeOneUnit(name)) {
            view()->itemRemoved(item);
            InventoryEvent removed(InventoryEvent::ITEM_REMOVED);
            removed.removedItem = item;
            dispatchEvent(removed);
            return;
        }
    }
}

// Takes one unit per name. Unlike addItems, it tells the bar and the listeners even when no item
// left the list, so they must accept an empty one.
void Inventory::removeItems(const Names& names) {
    Items removed;
    for (const auto& name : names) {
        if (const ItemPtr item = removeOneUnit(name)) removed.push_back(item);
    }
    view()->itemsRemoved(removed);
    InventoryEvent announcement(InventoryEvent::ITEMS_REMOVED);
    announcement.removedItems = removed;
    dispatchEvent(announcement);
}

void Inventory::removeSelectedItem() {
    if (const ItemPtr selected = selectedItem()) removeItem(selected->name().value_or(""));
}

// Runs the rule at once, or after its sound if it has one. It does not check that the required
// items are held; callers can ask hasItemCombination first.
void Inventory::combineItems(const gameplay::ItemCombination& itemCombination) {
    selectedItemId(Tavik::ManagedObjectId::UNDEFINED);
    Items required;
    // Looked up before anything is removed, so the final event can still name items the rule uses
    // up. A required name that is not held leaves a null entry.
    for (const auto& record : itemCombination.requiredItems()) required.push_back(itemByName(record.name));
    const std::optional<std::string>& sound = itemCombination.sound();
    if (!sound) {
        carryOutCombination(itemCombination, required);
        return;
    }
    const std::shared_ptr<Game> running = game();
    // Pointer input stays off while the sound plays, so the player cannot touch the items between
    // the start of the combination and its result.
    running->lock();
    runtime::SoundPlaybackPtr playback;
    try {
        playback = runtime::SoundPlayer::current().play(*sound);
    } catch (...) {
        // If the sound cannot start, no completion will ever come to unlock the layers, so it is
        // done here before the error goes on.
        running->unlock();
        throw;
    }
    // The player holds the playback until it completes; the listener holds neither it nor this inventory.
    playback->addEventListener(runtime::SoundPlayback::SOUND_COMPLETE,
                               [self = self(), rule = itemCombination, required](runtime::Event&) {
                                   // The rule was copied into the listener because the caller's
                                   // reference may be gone by the time the sound ends. If the
                                   // inventory or the game is gone, the combination is dropped.
                                   auto inventory = self.lock();
                                   auto game = inventory ? inventory->game_.lock() : nullptr;
                                   if (!game) return;
                                   game->unlock();
                                   inventory->carryOutCombination(rule, required);
                               });
}

// Acts exactly like a touch on the slot: with another item selected it may combine the two or show
// a remark, and with the same item selected it may deselect it.
void Inventory::selectItem(const std::string& name) {
    if (const ItemPtr item = itemByName(name)) onItemTouched(item);
}

void Inventory::deselectCurrentItem() { selectedItemId(Tavik::ManagedObjectId::UNDEFINED); }

bool Inventory::hasItem(const std::string& name) const { return itemByName(name) != nullptr; }

// The quantity must match exactly: with 3 held, asking for 2 gives false.
bool Inventory::hasItemInQuantity(const std::string& name, int quantity) const {
    const ItemPtr item = itemByName(name);
    return item && item->quantity() == quantity;
}

bool Inventory::hasOneOfItems(const Names& names) const {
    return std::any_of(names.begin(), names.end(), [this](const std::string& name) { return hasItem(name); });
}

bool Inventory::hasOneOfItemsInQuantity(const Names& names, int quantity) const {
    return std::any_of(names.begin(), names.end(),
                       [this, quantity](const std::string& name) { return hasItemInQuantity(name, quantity); });
}

// Checks names only and ignores quantities. A rule without required items is always met.
bool Inventory::hasItemCombination(const gameplay::ItemCombination& itemCombination) const {
    const auto& required = itemCombination.requiredItems();
    return std::all_of(required.begin(), required.end(),
                       [this](const gameplay::ItemCombinationRecord& record) { return hasItem(record.name); });
}

bool Inventory::wasCollectedItem(const std::string& name) const {
    return hasItem(name) || firstNamed<Item>(*oldItems(), name) != nullptr;
}

// True only for an item that is in oldItems and not held now; one that was used up and then picked
// up again does not count as used.
bool Inventory::wasUsedItem(const std::string& name) const { return wasCollectedItem(name) && !hasItem(name); }

bool Inventory::wereCollectedItems(const Names& names) const {
    return std::all_of(names.begin(), names.end(), [this](const std::string& name) { return wasCollectedItem(name); });
}

bool Inventory::isSelectedItem(const std::string& name) const {
    const ItemPtr selected = selectedItem();
    return selected && selected->name() == name;
}

bool Inventory::isSelectedItemInQuantity(const std::string& name, int quantity) const {
    // selectedItem can be dereferenced here because isSelectedItem has already found it to be
    // non-null.
    return isSelectedItem(name) && selectedItem()->quantity() == quantity;
}

bool Inventory::isSelectedOneOfItems(const Names& names) const {
    return std::any_of(names.begin(), names.end(), [this](const std::string& name) { return isSelectedItem(name); });
}

ItemPtr Inventory::selectedItem() const { return itemById(selectedItemId()); }

ItemPtr Inventory::itemByName(const std::string& name) const { return firstNamed<Item>(*items(), name); }

// Adds one unit and returns the item only if it had to be made; for a held item it returns null,
// which tells callers there is nothing new to show in the bar.
ItemPtr Inventory::addOneUnit(const std::string& name, bool silent) {
    ItemPtr made;
    if (const ItemPtr held = itemByName(name)) {
        // The bar shows the selected item's pictures and close-up; a new quantity names new ones, so the
        // selection is shown again with them.
        const bool selected = held == selectedItem();
        // Clearing the id and setting it again after the refresh raises two change events, so
        // listeners see a deselection followed by a selection of the same item.
        if (selected) selectedItemId(Tavik::ManagedObjectId::UNDEFINED);
        held->quantity(held->quantity() + 1);
        refreshViews(held);
        held->view()->displayAddAnimation();
        if (selected) selectedItemId(held->contextId());
    } else {
        made = contextReference()->createManagedObject<Item>();
        made->name(name);
        makeViews(made);
        items()->push(made);
        // An item gained again leaves the used-up list, so that list holds at most one item of a
        // name when this one is used up in turn.
        if (const ItemPtr used = firstNamed<Item>(*oldItems(), name)) oldItems()->remove(used);
    }
    const std::optional<std::string>& pickupSound = game()->settings()->inventoryPickupSound;
    // Plays for each unit, also when only the quantity rises: adding 3 units starts the effect
    // three times.
    if (!silent && pickupSound && !pickupSound->empty()) runtime::SoundPlayer::current().playEffect(*pickupSound);
    return made;
}

// Takes one unit and returns the item only when its last unit went; null means either that the
// item is still held or that it never was.
ItemPtr Inventory::removeOneUnit(const std::string& name) {
    const ItemPtr held = itemByName(name);
    if (!held) return nullptr;
    // Done first, while the slot's handlers are still attached, so the slot hears the deselection.
    // Unlike in addOneUnit, the selection is not put back when units remain.
    if (held == selectedItem()) selectedItemId(Tavik::ManagedObjectId::UNDEFINED);
    if (held->quantity() > 1) {
        held->quantity(held->quantity() - 1);
        refreshViews(held);
        return nullptr;
    }
    detachSlot(*held);
    items()->remove(held);
    oldItems()->push(held);
    // A used-up item is never shown again: its close-up may go.
    game()->keepView(*held, nullptr);
    return held;
}

// Decides what a touch means, in this order: select if nothing is selected, then a remark, then a
// combination, then deselect the same item or switch to the other. The selected item touched again
// is also tried as a pair with itself before it is deselected.
void Inventory::onItemTouched(const ItemPtr& touched) {
    const ItemPtr selected = selectedItem();
    if (!selected) {
        selectedItemId(touched->contextId());
        return;
    }
    const std::shared_ptr<Game> running = game();
    std::shared_ptr<gameplay::ItemCombination> rule;
    if (const auto& rules = running->settings()->inventoryOnTouchItemCombinations) {
        const Items pair{selected, touched};
        for (const auto& candidate : *rules) {
            // The first matching rule wins, so the order of the rules in the settings matters.
            if (candidate->matchRequiredItems(pair)) {
                rule = candidate;
                break;
            }
        }
    }
    std::optional<std::string> remark;
    // Tries the selected item first and then the reverse order, and keeps the first key that has a
    // line, so a remark written for one order serves both.
    for (const std::string& key : {remarkKey(*selected, *touched), remarkKey(*touched, *selected)}) {
        if (!remark && running->language()->lineExists(key)) remark = key;
    }

    // A remark without a rule leaves the selection as it was; with a rule, the combination waits
    // until the dialogue is closed.
    if (remark) {
        const DialogManagerPtr& dialogs = running->dialogManager();
        dialogs->addLine(*remark);
        if (rule) {
            // The handle is shared with the listener so that it can remove itself at the first
            // closing; otherwise each later dialogue would run the combination again. It is
            // registered before showLines so that the closing cannot be missed.
            auto handle = std::make_shared<runtime::ListenerHandle>();
            *handle = dialogs->addEventListener(event::DialogEvent::DIALOG_CLOSED,
                                                [self = self(), dialogs = std::weak_ptr(dialogs), handle, rule](runtime::Event&) {
                                                    if (auto manager = dialogs.lock()) manager->removeEventListener(*handle);
                                                    if (auto inventory = self.lock()) inventory->combineItems(*rule);
                                                });
        }
        dialogs->showLines();
    } else if (rule) {
        combineItems(*rule);
    } else if (touched == selected) {
        selectedItemId(Tavik::ManagedObjectId::UNDEFINED);
    } else {
        selectedItemId(touched->contextId());
    }
}

// Reports the old item's deselection before the new one's selection, then the switch if both
// exist. Either id may name no item, and the bar is skipped if its view is gone, while the events
// still go out.
void Inventory::onSelectionChanged(const Tavik::ManagedObjectIdPtr& oldId, const Tavik::ManagedObjectIdPtr& newId) {
    const ItemPtr oldItem = itemById(oldId);
    const ItemPtr newItem = itemById(newId);
    const view::base::InventoryViewPtr bar = view();
    if (oldItem) {
        if (bar) bar->itemDeselected(oldItem);
        announceItemEvent(ItemEvent::ITEM_DESELECTED, oldItem);
    }
    if (newItem) {
        if (bar) bar->itemSelected(newItem);
        announceItemEvent(ItemEvent::ITEM_SELECTED, newItem);
    }
    if (oldItem && newItem) {
        InventoryEvent switched(InventoryEvent::ITEM_SELECTION_SWITCHED);
        switched.oldItem = oldItem;
        switched.newItem = newItem;
        dispatchEvent(switched);
    }
}

// Adds before it removes. If a rule gives and takes one unit of an item held with quantity 1, the
// quantity goes to 2 and back to 1 and the item stays; the other order would use it up and make a
// new one.
void Inventory::carryOutCombination(const gameplay::ItemCombination& rule, const Items& requiredItems) {
    Items added;
    for (const auto& record : rule.itemsToAdd()) {
        for (int unit = 0; unit < record.quantity; ++unit) {
            if (const ItemPtr item = addOneUnit(record.name, false)) added.push_back(item);
        }
    }
    Items removed;
    for (const auto& record : rule.itemsToRemove()) {
        for (int unit = 0; unit < record.quantity; ++unit) {
            if (const ItemPtr item = removeOneUnit(record.name)) removed.push_back(item);
        }
    }
    // An item the rule both gave and used up was never shown: it is neither added nor removed.
    Items shownAdded;
    Items shownRemoved;
    std::copy_if(added.begin(), added.end(), std::back_inserter(shownAdded),
                 [&](const ItemPtr& item) { return !contains(removed, item); });
    std::copy_if(removed.begin(), removed.end(), std::back_inserter(shownRemoved),
                 [&](const ItemPtr& item) { return !contains(added, item); });

    if (const view::base::InventoryViewPtr bar = view()) bar->itemsCombined(shownAdded, shownRemoved);
    // Cleared only after the bar has been given the new items; until then madeSlots_ keeps their
    // slots alive.
    madeSlots_.clear();
    InventoryEvent combined(InventoryEvent::ITEMS_COMBINED);
    combined.requiredItems = requiredItems;
    combined.addedItems = shownAdded;
    combined.removedItems = shownRemoved;
    dispatchEvent(combined);
}

// Called once per item, when it is made or restored. A quantity change goes through refreshViews
// instead, which keeps the slot and the listeners attached here.
void Inventory::makeViews(const ItemPtr& item) {
    const std::shared_ptr<Game> running = game();
    const view::base::ItemViewPtr slot = running->viewFactory()->createItemView(*item);
    item->view(slot);
    madeSlots_.push_back(slot);

    std::weak_ptr<Item> weakItem = item;
    slot->addEventListener(runtime::MouseEvent::MOUSE_UP, [self = self(), weakItem](runtime::Event&) {
        auto inventory = self.lock();
        auto touched = weakItem.lock();
        if (inventory && touched) inventory->onItemTouched(touched);
    });
    // Hovering updates the description, then the bar, then the item event that the slots follow.
    slot->addEventListener(runtime::MouseEvent::MOUSE_OVER, [self = self(), weakItem](runtime::Event&) {
        auto inventory = self.lock();
        auto hovered = weakItem.lock();
        if (!inventory || !hovered) return;
        inventory->showSlotDescription(hovered);
        if (auto bar = inventory->view()) bar->itemHoveredOver(hovered);
        inventory->announceItemEvent(ItemEvent::ITEM_HOVER_OVER, hovered);
    });
    slot->addEventListener(runtime::MouseEvent::MOUSE_OUT, [self = self(), weakItem](runtime::Event&) {
        auto inventory = self.lock();
        auto left = weakItem.lock();
        if (!inventory || !left) return;
        inventory->showSelectedDescriptionOrHide();
        if (auto bar = inventory->view()) bar->itemHoveredOut(left);
        inventory->announceItemEvent(ItemEvent::ITEM_HOVER_OUT, left);
    });

    // The slot follows the item events of every item and reacts to its own; this inventory does not own it.
    std::weak_ptr<view::base::ItemView> weakSlot = slot;
    SlotHandlers attached{item, {}};
    for (const auto& [type, handler] : SLOT_HANDLERS) {
        // The handlers are registered on this inventory, not on the slot, so their handles are
        // kept for detachSlot to remove them when the item is used up. The init capture of handler
        // is needed because C++17 lambdas cannot capture a structured binding directly.
        attached.handlers.push_back(on<ItemEvent>(type, [weakSlot, handler = handler](ItemEvent& itemEvent) {
            if (auto shown = weakSlot.lock()) ((*shown).*handler)(itemEvent);
        }));
    }
    slotHandlers_.push_back(std::move(attached));

    makeZoomView(item);
}

// Also replaces an earlier close-up: keepView drops the old one as it takes the new one, and only
// the new one carries the deselecting listener. The factory may give none, which then leaves the
// item without a close-up.
void Inventory::makeZoomView(const ItemPtr& item) {
    const std::shared_ptr<Game> running = game();
    const view::base::ItemZoomViewPtr zoom = running->viewFactory()->createItemZoomView(*item);
    item->zoomView(zoom);
    running->keepView(*item, zoom);
    if (!zoom) return;
    zoom->addEventListener(runtime::MouseEvent::MOUSE_UP, [self = self()](runtime::Event&) {
        if (auto inventory = self.lock()) inventory->selectedItemId(Tavik::ManagedObjectId::UNDEFINED);
    });
}

// The slot is updated in place, while the close-up is made anew. The item must still have its
// slot, which is dereferenced unchecked.
void Inventory::refreshViews(const ItemPtr& item) {
    game()->viewFactory()->syncItemView(*item, *item->view());
    makeZoomView(item);
}

void Inventory::detachSlot(const Item& item) {
    auto entry = std::find_if(slotHandlers_.begin(), slotHandlers_.end(),
                              [&](const SlotHandlers& slot) { return slot.item.lock().get() == &item; });
    // An item without an entry is left alone, so a second call for the same item does nothing.
    if (entry == slotHandlers_.end()) return;
    for (const runtime::ListenerHandle handle : entry->handlers) removeEventListener(handle);
    slotHandlers_.erase(entry);
}

// With another item selected, the text names both as a possible combination; with none selected,
// or the hovered one itself, it is just the hovered item's own line.
void Inventory::showSlotDescription(const ItemPtr& hovered) {
    const std::shared_ptr<Game> running = game();
    const ItemPtr selected = selectedItem();
    if (selected && selected != hovered) {
        running->descriptionManager()->show(COMBINE_ITEMS_LINE,
                                            {{"selectedItem", selected->descriptionLine()}, {"targetItem", hovered->descriptionLine()}});
    } else {
        running->descriptionManager()->show(hovered->descriptionLine());
    }
}

// When the pointer leaves a slot, the description falls back to the selected item instead of
// disappearing.
void Inventory::showSelectedDescriptionOrHide() {
    const std::shared_ptr<Game> running = game();
    if (const ItemPtr selected = selectedItem()) running->descriptionManager()->show(selected->descriptionLine());
    else running->descriptionManager()->hide();
}

void Inventory::announceItemEvent(const std::string& type, const ItemPtr& item) {
    ItemEvent announcement(type);
    announcement.item = item;
    dispatchEvent(announcement);
}

// Gives null for a missing or non-concrete id, without a context, or when the id belongs to no
// Item. It searches the context, not the held list, so onSelectionChanged can also resolve the
// previous id.
ItemPtr Inventory::itemById(const Tavik::ManagedObjectIdPtr& id) const {
    const auto context = contextReference();
    if (!id || !id->isConcrete() || !context) return nullptr;
    return std::dynamic_pointer_cast<Item>(context->getManagedObjectById(id));
}

// For steps that cannot go on without the game: it throws before init or once the game is gone.
// Listeners that may outlive the game lock game_ themselves and return quietly.
std::shared_ptr<Game> Inventory::game() const {
    auto running = game_.lock();
    if (!running) throw runtime::StateError("The inventory is not bound to a running game.");
    return running;
}

std::weak_ptr<Inventory> Inventory::self() { return std::static_pointer_cast<Inventory>(shared_from_this()); }

}  // namespace zorvi::model
