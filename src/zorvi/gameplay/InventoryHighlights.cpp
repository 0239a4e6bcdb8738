/*
 * Moves a cursor over a column of marks built from the inventory, keeping the index of the
 * selected slot. Up and down end in select, which sends the mark a hover event, scrolls the column
 * and tweens the cursor to the mark. An inventory change replaces the whole column and fits the
 * index to it. When there is no mark to select, the focus is asked back for the scene.
 */
#include "zorvi/gameplay/InventoryHighlights.h"

#include <algorithm>

#include "Tavik/ManagedArray.h"
#include "runtime/display/MouseEvent.h"
#include "zorvi/event/HighlightsEvent.h"
#include "zorvi/event/InventoryEvent.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/view/tv/InventoryTvView.h"

namespace zorvi::gameplay {

namespace {

using event::InventoryEvent;

}  // namespace

InventoryHighlights::InventoryHighlights(const std::shared_ptr<model::Game>& game, view::base::KeyboardHighlightsViewPtr view)
    : HighlightsArea(game, std::move(view)) {
    const auto& inventory = game->inventory();
    // A negative index, for an item not found in the list, becomes slot 0.
    if (const auto selected = inventory->selectedItem()) selectedIndex_ = std::max(inventory->items()->indexOf(selected), 0);
    this->view()->setInventoryHighlights(game->viewFactory()->createInventoryHighlights(*inventory));
    for (const std::string& change : {InventoryEvent::ITEM_ADDED, InventoryEvent::ITEMS_ADDED, InventoryEvent::ITEM_REMOVED,
                                      InventoryEvent::ITEMS_REMOVED, InventoryEvent::ITEMS_COMBINED}) {
        subscriptions_.on<InventoryEvent>(inventory, change, [this](InventoryEvent&) { rebuild(); });
    }
}

// The mark gets its "out" event before the focus is given away, so it is not left hovered while
// the scene has the focus.
void InventoryHighlights::controlLeft() {
    if (auto mark = markAt(selectedIndex_)) sendPointer(*mark, runtime::MouseEvent::MOUSE_OUT);
    requestFocus(event::HighlightsEvent::SCENE_HIGHLIGHTS);
}

void InventoryHighlights::controlUp() { moveTo(std::max(0, selectedIndex_ - 1)); }

// On the last of 5 marks this gives min(4, 5) = 4, the current index, so moveTo does nothing. With
// no marks it gives -1, for which markAt finds nothing.
void InventoryHighlights::controlDown() { moveTo(std::min(markCount() - 1, selectedIndex_ + 1)); }

void InventoryHighlights::controlEnter() {
    if (auto mark = markAt(selectedIndex_)) sendPointer(*mark, runtime::MouseEvent::MOUSE_UP);
}

void InventoryHighlights::gainedFocus() {
    inFocus_ = true;
    select(selectedIndex_);
}

void InventoryHighlights::lostFocus() {
    inFocus_ = false;
    cursorMove_ = nullptr;
}

// The new column is set first because markCount reads it: with slot 4 selected and 4 marks left,
// the index drops to 3.
void InventoryHighlights::rebuild() {
    const auto game = this->game();
    view()->setInventoryHighlights(game->viewFactory()->createInventoryHighlights(*game->inventory()));
    // An empty column keeps slot 0 as the one to select once an item comes.
    selectedIndex_ = std::clamp(selectedIndex_, 0, std::max(markCount() - 1, 0));
    // Without the focus only the index is adjusted; selecting would move the cursor while another
    // area is using it.
    if (inFocus_) select(selectedIndex_);
}

// An index without a mark is turned away here, as select would answer it by giving the focus to
// the scene. The old mark gets its "out" event before select overwrites selectedIndex_.
void InventoryHighlights::moveTo(int index) {
    if (inTransition() || index == selectedIndex_ || !markAt(index)) return;
    if (auto mark = markAt(selectedIndex_)) sendPointer(*mark, runtime::MouseEvent::MOUSE_OUT);
    select(index);
}

void InventoryHighlights::select(int index) {
    // The missing mark is dealt with before the transition check, so an emptied column gives up
    // the focus even while the cursor is moving.
    const auto mark = markAt(index);
    if (!mark) {
        requestFocus(event::HighlightsEvent::SCENE_HIGHLIGHTS);
        return;
    }
    if (inTransition()) return;
    selectedIndex_ = index;
    sendPointer(*mark, runtime::MouseEvent::MOUSE_OVER);
    // The column's own scroll on hover moves the slots to the same place in the same time.
    const auto bar = game()->inventory()->view();
    const double pitch = bar->itemSize() + bar->itemGap();
    const auto& marks = view()->inventoryHighlights();
    // The column shifts up one pitch for each slot past the scroll count. For example, with size
    // 80, gap 20, margins 50 and a count of 3, slot 5 gives -2 * 100 + (50 - 40) = -190, and slots
    // 0 to 3 give 10.
    marks->setY(-std::max(index - view::tv::InventoryTvView::ITEM_COUNT_BEFORE_SCROLL, 0) * pitch +
                (bar->itemVerticalMargins() - bar->itemSize() / 2));
    const auto& cursor = view()->navigator();
    // Centres the cursor on the mark, whose own position is relative to the column. The column's y
    // must already be set above, as the next line adds it.
    const double x = marks->x() + mark->x() + mark->width() / 2 - cursor->width() / 2;
    const double y = marks->y() + mark->y() + mark->height() / 2 - cursor->height() / 2;
    // An earlier tween of the cursor is ended first, or two would pull it to different places.
    runtime::Tween::killTweensOf(cursor);
    cursorMove_ = runtime::Tween::to(cursor, NAVIGATOR_TRANSITION_TIME, {{"x", x}, {"y", y}});
}

// Gives null for an index outside the column or when there is no column, which lets the callers
// pass on an index without checking it.
runtime::DisplayObjectPtr InventoryHighlights::markAt(int index) const {
    const auto& marks = view()->inventoryHighlights();
    if (!marks || index < 0 || index >= marks->numChildren()) return nullptr;
    return marks->getChildAt(index);
}

int InventoryHighlights::markCount() const {
    const auto& marks = view()->inventoryHighlights();
    return marks ? marks->numChildren() : 0;
}

}  // namespace zorvi::gameplay
