// The focus area of the television's item column: a focus mark on each held item's slot, in the items'
// order. Up and Down move the cursor one slot, stopping at the first and the last, and hover the slot
// reached, which scrolls the column; the marks scroll with it. Enter taps the slot (select, deselect or
// combine); Left hands the focus back to the scene. The area ignores Up and Down while the cursor moves.
//
// With no item held there is nothing to select: the area hands the focus straight back to the scene.
#pragma once

#include "runtime/time/Tween.h"
#include "zorvi/gameplay/HighlightsArea.h"

namespace zorvi::gameplay {

class InventoryHighlights final : public HighlightsArea {
public:
    // Seconds, of a cursor move.
    static constexpr double NAVIGATOR_TRANSITION_TIME = 0.15;

    InventoryHighlights(const std::shared_ptr<model::Game>& game, view::base::KeyboardHighlightsViewPtr view);

    void controlLeft() override;
    void controlUp() override;
    void controlDown() override;
    void controlEnter() override;
    void gainedFocus() override;
    void lostFocus() override;

    int selectedIndex() const { return selectedIndex_; }
    bool inFocus() const { return inFocus_; }
    // While the cursor moves to a slot. A move stopped by another (the scene area's, on an arrival)
    // ends the transition too.
    bool inTransition() const { return cursorMove_ && cursorMove_->active(); }

    std::string className() const override { return "InventoryHighlights"; }

private:
    void rebuild();
    void moveTo(int index);
    void select(int index);
    // The mark of slot index; none when no item is held there.
    runtime::DisplayObjectPtr markAt(int index) const;
    int markCount() const;

    int selectedIndex_ = 0;
    bool inFocus_ = false;
    // The cursor's move to the selected slot; none once the area has lost the focus.
    runtime::TweenPtr cursorMove_;
};

}  // namespace zorvi::gameplay
