/*
 * Finds a stage point where a touch lands on a display object by asking the stage's own input for
 * the hit at candidate points. The cheap reasons for failure come first: not on this stage,
 * hidden, off the screen. Then the visible part is probed, and only when every probe misses is the
 * cause sought, touches turned off or something on top. A result carries either a point or a
 * reason, never both.
 */
#include "play/Reach.h"

#include <algorithm>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/Stage.h"

namespace play {

namespace {

// Points per side of the grid tried after the centre.
constexpr int GRID = 9;

// The container (or the object) that turns touches off for the target; none when none does.
const runtime::DisplayObject* touchesOffAt(const runtime::DisplayObject& target) {
    // The object's own switch counts only if it is interactive; another kind of object goes
    // straight to its containers.
    if (const auto* interactive = dynamic_cast<const runtime::InteractiveObject*>(&target);
        interactive != nullptr && !interactive->mouseEnabled()) {
        return &target;
    }
    // One container with mouseChildren off blocks everything below it, however deep, so the whole
    // chain is walked.
    for (const runtime::DisplayObjectContainer* above = target.parent(); above != nullptr; above = above->parent()) {
        if (!above->mouseChildren()) return above;
    }
    return nullptr;
}

}  // namespace

std::string Reach::describe(const runtime::DisplayObject& object) {
    return object.className() + " \"" + object.name() + "\"";
}

bool Reach::reachesAt(runtime::Stage& stage, const runtime::DisplayObject& target, runtime::Point at) {
    const auto hit = stage.input().targetAt(at);
    // The hit is often a child of the target, such as a picture inside a button, so its parents
    // are climbed until the target turns up. No hit at all gives false.
    for (const runtime::DisplayObject* object = hit.get(); object != nullptr; object = object->parent()) {
        if (object == &target) return true;
    }
    return false;
}

std::string Reach::describeAt(runtime::Stage& stage, runtime::Point at) {
    const auto hit = stage.input().targetAt(at);
    if (!hit) return "nothing";
    std::string chain;
    for (const runtime::DisplayObject* object = hit.get(); object != nullptr && object != &stage; object = object->parent()) {
        chain += (chain.empty() ? "" : " in ") + describe(*object);
    }
    return chain;
}

Reach Reach::of(runtime::Stage& stage, const runtime::DisplayObject& target) {
    if (target.stage() != &stage) return {std::nullopt, describe(target) + " is not on the screen"};
    // The target's own flag may be set while a container hides it, so each parent is asked too.
    for (const runtime::DisplayObject* object = &target; object != nullptr; object = object->parent()) {
        if (!object->visible()) {
            return {std::nullopt, describe(target) + (object == &target ? " is hidden" : " is inside the hidden " + describe(*object))};
        }
    }
    const runtime::Rectangle screen{0, 0, static_cast<double>(stage.stageWidth()), static_cast<double>(stage.stageHeight())};
    // Bounds are taken in stage coordinates and cut to the screen, so a half-visible target is
    // probed only where it shows.
    const runtime::Rectangle shown = target.getBounds(&stage).intersected(screen);
    if (shown.isEmpty()) return {std::nullopt, describe(target) + " lies off the screen"};

    const runtime::Point centre{shown.x + shown.width / 2, shown.y + shown.height / 2};
    if (reachesAt(stage, target, centre)) return {centre, {}};
    for (int row = 0; row < GRID; ++row) {
        for (int column = 0; column < GRID; ++column) {
            // Points sit in the middle of the grid's cells, never on the edge: with shown.x 0 and
            // width 90, the columns fall at 5, 15 and so on up to 85.
            const runtime::Point at{shown.x + shown.width * (column + 0.5) / GRID, shown.y + shown.height * (row + 0.5) / GRID};
            if (reachesAt(stage, target, at)) return {at, {}};
        }
    }
    // Checked before blaming a cover, since with touches off the hit at the centre would name an
    // innocent neighbour.
    if (const runtime::DisplayObject* off = touchesOffAt(target)) {
        return {std::nullopt, describe(target) + " takes no touch" + (off == &target ? std::string() : ": " + describe(*off) + " lets none through")};
    }
    return {std::nullopt, describe(target) + " is covered: a touch at its centre reaches " + describeAt(stage, centre)};
}

}  // namespace play
