// The focus area of the scene: a focus mark on every child of the current scene that would take a tap,
// on the back button while it shows, and an invisible entry mark in the middle of the television's item
// column that stands for the inventory. The arrows move the cursor to the mark that lies best in their
// direction, hovering it as a pointer would ("mouseOut" on the mark left, "mouseOver" on the mark reached);
// Enter taps the selected mark's target. Right is the only way to the entry mark, which hands the focus
// to the inventory. The cursor's place is compared with the marks' corners as a mark's corner would be.
//
// The marks follow the scene: rebuilt when a heard child's visibility or touchability changes, and on
// every arrival in a scene, after which the mark nearest the screen's centre is selected at once, whether
// the area has the focus or not. The marks are built only once the scene is in place: after a move
// without animation, which is announced before the swap, they are rebuilt once the move has ended, at
// the latest by catchUp, which the hub calls around every key.
#pragma once

#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Point.h"
#include "runtime/time/Scheduler.h"
#include "zorvi/gameplay/HighlightsArea.h"

namespace zorvi::model {
class Scene;
}
namespace zorvi::event {
class SceneEvent;
}

namespace zorvi::gameplay {

class SceneHighlights final : public HighlightsArea {
public:
    // The name of the entry mark.
    static inline const std::string INVENTORY_SELECTION_HIGHLIGHT = "inventorySelectionHighlight";
    // Seconds, of a cursor move.
    static constexpr double NAVIGATOR_TRANSITION_TIME = 0.15;

    SceneHighlights(const std::shared_ptr<model::Game>& game, view::base::KeyboardHighlightsViewPtr view);
    ~SceneHighlights() override;

    void controlLeft() override;
    void controlUp() override;
    void controlDown() override;
    void controlRight() override;
    // Taps the selected mark's target; nothing while no mark is selected.
    void controlEnter() override;
    // Selects the selected mark again, or, when it is gone, the mark nearest the screen's centre.
    void gainedFocus() override;
    void lostFocus() override;

    // "" while nothing is selected.
    const std::string& selectedName() const { return selectedName_; }
    // Rebuilds the marks, and selects, as a change or an arrival left to do once the scene is in place;
    // nothing while a move is under way.
    void catchUp();
    bool inFocus() const { return inFocus_; }

    std::string className() const override { return "SceneHighlights"; }

private:
    // What is left to do once the scene is in place: an arrival outweighs a change of a child.
    enum class Rebuild { None, ChildChanged, Arrived };

    void onWillMoveToScene();
    void onMovedToScene(const event::SceneEvent& move);
    void hearChildren(const model::Scene& scene);
    // Rebuilds now unless a scene move is under way; then once it has ended.
    void rebuildWhenInPlace(Rebuild rebuild);
    void rebuild();
    // Selects the best mark in the direction; unless alsoBehind, only one not behind the selected mark.
    void arrowPressed(runtime::Point direction, bool alsoBehind);

    // The first mark with the selected name; none when nothing is selected or its mark is gone.
    runtime::DisplayObjectPtr selectedMark() const;
    // Of all marks but the entry mark, the one whose top-left corner lies nearest the point.
    runtime::DisplayObjectPtr closestMark(runtime::Point point) const;
    runtime::DisplayObjectPtr bestMark(runtime::Point direction) const;
    void select(const runtime::DisplayObjectPtr& mark, bool animated);
    runtime::Point screenCentre() const;
    // Where the cursor is, as the top-left corner of a mark centred under it. The cursor is larger than a
    // mark, so its own corner would put every mark, the one just left too, half that difference ahead to
    // the right and below: Right and Down would then swing between two near marks and never get past them.
    runtime::Point cursorPlace() const;

    std::string selectedName_;
    bool inFocus_ = false;
    Rebuild pending_ = Rebuild::None;
    runtime::TimerId catchUpTimer_;
    // The listeners on the heard scene's objects and hot spots.
    Subscriptions childSubscriptions_;
};

}  // namespace zorvi::gameplay
