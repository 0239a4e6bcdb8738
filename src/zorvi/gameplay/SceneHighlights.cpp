/*
 * Turns arrow keys into cursor moves between marks laid over the scene's touchable children, and
 * sends hover and tap to the selected mark. Scene moves and child changes raise a pending level,
 * and catchUp does the work once the navigator is out of its transition: at once, from a
 * zero-delay timer, or when the focus comes. The selection is kept as a name, not a pointer, so it
 * survives the replacement of the marks and is looked up afresh among those now shown.
 */
#include "zorvi/gameplay/SceneHighlights.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Tavik/ManagedArray.h"
#include "Tavik/ManagedObjectEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/time/Tween.h"
#include "zorvi/event/HighlightsEvent.h"
#include "zorvi/event/SceneEvent.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/util/Screen.h"
#include "zorvi/view/base/InventoryView.h"
#include "zorvi/view/base/SceneNavigatorView.h"

namespace zorvi::gameplay {

namespace {

using event::SceneEvent;
using runtime::DisplayObjectPtr;
using runtime::Point;

constexpr Point LEFT{-1, 0};
constexpr Point UP{0, -1};
constexpr Point DOWN{0, 1};
constexpr Point RIGHT{1, 0};

Point cornerOf(const runtime::DisplayObject& shown) { return {shown.x(), shown.y()}; }

// The square root is left out: it would change neither which distance is smaller nor whether a
// ratio lies below 1.
double squaredDistance(Point from, Point to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    return dx * dx + dy * dy;
}

}  // namespace

SceneHighlights::SceneHighlights(const std::shared_ptr<model::Game>& game, view::base::KeyboardHighlightsViewPtr view)
    : HighlightsArea(game, std::move(view)) {
    const auto& navigator = game->sceneNavigator();
    subscriptions_.on<SceneEvent>(navigator, SceneEvent::WILL_MOVE_TO_SCENE, [this](SceneEvent&) { onWillMoveToScene(); });
    subscriptions_.on<SceneEvent>(navigator, SceneEvent::MOVED_TO_SCENE, [this](SceneEvent& move) { onMovedToScene(move); });
    // The navigator may already stand in a scene. Its children are heard from here, as the arrival
    // handler deals only with later moves.
    if (auto current = navigator->currentScene()) hearChildren(*current);
    rebuild();
}

SceneHighlights::~SceneHighlights() {
    if (catchUpTimer_ && runtime::Scheduler::hasCurrent()) runtime::Scheduler::current().cancel(catchUpTimer_);
}

void SceneHighlights::controlLeft() { arrowPressed(LEFT, false); }

void SceneHighlights::controlUp() { arrowPressed(UP, false); }

void SceneHighlights::controlDown() { arrowPressed(DOWN, false); }

// Right alone moves also to a mark behind the selected one, since the entry mark stands at the far right.
void SceneHighlights::controlRight() { arrowPressed(RIGHT, true); }

void SceneHighlights::controlEnter() {
    if (auto mark = selectedMark()) sendPointer(*mark, runtime::MouseEvent::MOUSE_UP);
}

void SceneHighlights::gainedFocus() {
    // Pending work comes before the flag is set: on a fresh gain of focus, a child change then
    // rebuilds without selecting, and the lines below select once.
    catchUp();
    inFocus_ = true;
    if (!view()->sceneHighlights()) return;
    if (auto mark = selectedMark()) {
        select(mark, true);
    } else {
        select(closestMark(screenCentre()), false);
    }
}

void SceneHighlights::lostFocus() { inFocus_ = false; }

void SceneHighlights::onWillMoveToScene() {
    view()->setVisible(false);
    // With the name cleared, a mark of the same name in the next scene does not count as selected,
    // and the next selection sends no MOUSE_OUT.
    selectedName_.clear();
}

void SceneHighlights::onMovedToScene(const SceneEvent& move) {
    // The old scene's listeners go first; its later changes would otherwise rebuild the marks of
    // the new one.
    childSubscriptions_.clear();
    if (move.newScene) hearChildren(*move.newScene);
    rebuildWhenInPlace(Rebuild::Arrived);
}

void SceneHighlights::hearChildren(const model::Scene& scene) {
    auto hear = [this](const Tavik::ManagedObjectPtr& child) {
        // These two attributes are heard because addGameHighlight gives no mark to a child that is
        // hidden or not touchable.
        for (const std::string& attribute : {model::SceneObject::ATTRIBUTE_VISIBLE, model::SceneObject::ATTRIBUTE_MOUSE_ENABLED}) {
            childSubscriptions_.on<Tavik::ManagedObjectEvent>(child, attribute, [this](Tavik::ManagedObjectEvent&) {
                rebuildWhenInPlace(Rebuild::ChildChanged);
            });
        }
    };
    scene.objects()->each(hear);
    scene.hotSpots()->each(hear);
}

void SceneHighlights::rebuildWhenInPlace(Rebuild rebuild) {
    // The order of the enum does the merging: an arrival followed by a child change stays an
    // arrival, so its selection at the screen's centre is not lost.
    pending_ = std::max(pending_, rebuild);
    // A move without animation announces its arrival before it swaps the scenes and shows the back button.
    if (!game()->sceneNavigator()->isInTransition()) {
        catchUp();
        return;
    }
    if (catchUpTimer_) return;
    // The weak pointer lets the area go while the timer waits. The timer's handle is reset before
    // catchUp, so that a later request can start a new one.
    catchUpTimer_ = runtime::Scheduler::current().after(0, [self = weak_from_this()] {
        if (auto area = std::static_pointer_cast<SceneHighlights>(self.lock())) {
            area->catchUpTimer_ = {};
            area->catchUp();
        }
    });
}

void SceneHighlights::catchUp() {
    // An animated move still under way announces its own arrival when it ends.
    if (pending_ == Rebuild::None || game()->sceneNavigator()->isInTransition()) return;
    // Taken and reset before the work, so a request raised during the rebuild or the selection is
    // kept rather than wiped afterwards.
    const Rebuild due = std::exchange(pending_, Rebuild::None);
    if (due == Rebuild::Arrived) {
        view()->setVisible(true);
        rebuild();
        select(closestMark(screenCentre()), false);
        return;
    }
    rebuild();
    // If the selected mark is still there with the cursor at rest on it, its distance is about 0
    // and it is chosen again. Without the focus, the choice is left to gainedFocus.
    if (inFocus_) select(closestMark(cursorPlace()), true);
}

void SceneHighlights::rebuild() {
    const auto game = this->game();
    const auto& navigator = game->sceneNavigator();
    const auto scene = navigator->currentScene();
    const auto navigatorView = navigator->view();
    const auto inventoryView = game->inventory()->view();
    // Without a scene or one of the two views, the marks already shown stay as they are.
    if (!scene || !navigatorView || !inventoryView) return;
    const auto& factory = game->viewFactory();
    auto marks = factory->createSceneHighlights(*scene, navigatorView->backButton());
    const double columnWidth = inventoryView->backgroundWidth();
    // The middle of a column as wide as the inventory's background, at the right edge: on a screen
    // of 1920 by 1080 with a background 200 wide, x is 1920 - 100 = 1820 and y is 540.
    auto entry = factory->createInventorySelectionHighlight({util::Screen::width() - columnWidth / 2, util::Screen::height() / 2});
    entry->setName(INVENTORY_SELECTION_HIGHLIGHT);
    marks->addChild(entry);
    view()->setSceneHighlights(marks);
}

void SceneHighlights::arrowPressed(Point direction, bool alsoBehind) {
    const auto best = bestMark(direction);
    if (!best) return;
    const auto selected = selectedMark();
    // Left, Up and Down never go back past the selected mark.
    const auto ahead = [&] {
        const Point from = cornerOf(*selected);
        const Point to = cornerOf(*best);
        // The product is the signed way along the arrow: for Left, from x 300 to x 250, it is -50
        // * -1 = 50, so ahead. A mark straight above gives 0 and still counts as ahead.
        return (to.x - from.x) * direction.x + (to.y - from.y) * direction.y >= 0;
    };
    if (!alsoBehind && selected && !ahead()) return;
    select(best, true);
}

DisplayObjectPtr SceneHighlights::selectedMark() const {
    const auto& marks = view()->sceneHighlights();
    if (selectedName_.empty() || !marks) return nullptr;
    return marks->getChildByName(selectedName_);
}

DisplayObjectPtr SceneHighlights::closestMark(Point point) const {
    const auto& marks = view()->sceneHighlights();
    if (!marks) return nullptr;
    DisplayObjectPtr closest;
    double closestDistance = std::numeric_limits<double>::infinity();
    for (int index = 0; index < marks->numChildren(); ++index) {
        auto mark = marks->getChildAt(index);
        if (mark->name() == INVENTORY_SELECTION_HIGHLIGHT) continue;
        const double distance = squaredDistance(point, cornerOf(*mark));
        // Strictly nearer wins, so of marks equally far away the one added first is kept.
        if (distance < closestDistance) {
            closest = std::move(mark);
            closestDistance = distance;
        }
    }
    return closest;
}

// Scores each mark by how much nearer one pixel's step along the direction brings the cursor to it,
// relative to its distance: below 1 ahead, lower the nearer and better aligned, above 1 behind.
DisplayObjectPtr SceneHighlights::bestMark(Point direction) const {
    const auto& marks = view()->sceneHighlights();
    if (!view()->visible() || !marks) return nullptr;
    const Point cursor = cursorPlace();
    const Point stepped{cursor.x + direction.x, cursor.y + direction.y};
    const bool hasSelection = selectedMark() != nullptr;
    const bool towardsInventory = direction == RIGHT;
    DisplayObjectPtr best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (int index = 0; index < marks->numChildren(); ++index) {
        auto mark = marks->getChildAt(index);
        // Compared by name, so another mark sharing the selected name is passed over too.
        if (hasSelection && mark->name() == selectedName_) continue;
        if (!towardsInventory && mark->name() == INVENTORY_SELECTION_HIGHLIGHT) continue;
        const Point corner = cornerOf(*mark);
        const double before = squaredDistance(cursor, corner);
        // A mark right under the cursor lies in no direction; taken first, it would hold every arrow
        // between it and a mark at the same place.
        if (before == 0) continue;
        // With the cursor at (0, 0) and Right pressed, a mark at (100, 0) scores 9801 / 10000 =
        // 0.9801, one at (100, 100) scores 19801 / 20000 = 0.99005 and one at (-100, 0) scores
        // 10201 / 10000 = 1.0201, so the first is taken.
        const double score = squaredDistance(stepped, corner) / before;
        if (score < bestScore) {
            best = std::move(mark);
            bestScore = score;
        }
    }
    return best;
}

void SceneHighlights::select(const DisplayObjectPtr& mark, bool animated) {
    if (!mark) return;
    // The entry mark never becomes the selection. The name and the cursor stay as they are, so
    // when the focus comes back the former mark can be selected again.
    if (mark->name() == INVENTORY_SELECTION_HIGHLIGHT) {
        requestFocus(event::HighlightsEvent::INVENTORY_HIGHLIGHTS);
        return;
    }
    // MOUSE_OUT goes out only when the name changes, whereas MOUSE_OVER below is sent again even
    // to the mark already selected.
    if (auto previous = selectedMark(); previous && previous->name() != mark->name()) {
        sendPointer(*previous, runtime::MouseEvent::MOUSE_OUT);
    }
    selectedName_ = mark->name();
    const auto selected = selectedMark();
    sendPointer(*selected, runtime::MouseEvent::MOUSE_OVER);
    const auto& cursor = view()->navigator();
    const double x = selected->x() + selected->width() / 2 - cursor->width() / 2;
    const double y = selected->y() + selected->height() / 2 - cursor->height() / 2;
    // A move still running would carry the cursor off again, also after a jump.
    runtime::Tween::killTweensOf(cursor);
    if (animated) {
        runtime::Tween::to(cursor, NAVIGATOR_TRANSITION_TIME, {{"x", x}, {"y", y}});
    } else {
        cursor->setX(x);
        cursor->setY(y);
    }
}

Point SceneHighlights::screenCentre() const { return {util::Screen::width() / 2, util::Screen::height() / 2}; }

Point SceneHighlights::cursorPlace() const {
    const auto& cursor = *view()->navigator();
    // The reverse of the centring in select. A mark at x 100, 40 wide, under a cursor 60 wide puts
    // the cursor at 100 + 20 - 30 = 90; from there this gives 90 + 30 - 20 = 100, the mark's
    // corner again.
    Point place{cursor.x() + cursor.width() / 2, cursor.y() + cursor.height() / 2};
    // Every mark is a clip of the same picture; the entry mark is always there.
    if (const auto& marks = view()->sceneHighlights(); marks && marks->numChildren() > 0) {
        const auto& mark = *marks->getChildAt(marks->numChildren() - 1);
        place.x -= mark.width() / 2;
        place.y -= mark.height() / 2;
    }
    return place;
}

}  // namespace zorvi::gameplay
