/*
 * Finds the object a stage point falls on and dispatches pointer, key and gesture events. pick
 * searches the display tree front to back; targetAt turns its answer into a held object and falls
 * back on the stage. Moves, presses and releases go through hover first, which updates over_ and
 * sends the out and over events, so these precede the event itself. pressed_ links a press to its
 * release for the click. Gestures look up a target but leave over_ alone, and keys need no lookup.
 */
#include "runtime/display/StageInput.h"

#include <algorithm>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TransformGestureEvent.h"

namespace runtime {

namespace {

// What one object makes of a point: nothing there, a target found, or a point on its drawing that no
// target inside takes (the nearest enabled container above takes it, unless something beneath does).
struct Pick {
    enum class Outcome { Miss, Hit, Claimed };
    Outcome outcome = Outcome::Miss;
    const InteractiveObject* target = nullptr;
};

Pick hit(const InteractiveObject* target) { return {Pick::Outcome::Hit, target}; }
Pick claimed() { return {Pick::Outcome::Claimed, nullptr}; }

// parentPoint is in the coordinates of the object's parent and is made local level by level;
// stagePoint goes down unchanged, because a hit area converts it with its own globalToLocal.
Pick pick(const DisplayObject& object, Point parentPoint, Point stagePoint) {
    if (!object.visible() || object.servesAsHitArea()) return {};
    auto inverse = object.transformMatrix().inverted();
    // A matrix without an inverse, such as one with a zero scale, leaves nothing to hit.
    if (!inverse) return {};
    const Point local = inverse->transform(parentPoint);

    const auto* interactive = dynamic_cast<const InteractiveObject*>(&object);
    if (interactive == nullptr) return object.shapeContains(local) ? claimed() : Pick{};
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(interactive);
    const bool enabled = interactive->mouseEnabled();
    const bool childrenOpen = container != nullptr && container->mouseChildren();
    // Neither a target nor open to its children: the object lets every point through.
    if (container != nullptr && !enabled && !childrenOpen) return {};
    auto self = [&] { return enabled ? hit(interactive) : claimed(); };

    const auto& hitArea = interactive->hitArea();
    // A point outside the hit area misses the whole object, its children included.
    if (hitArea && !hitArea->shapeContains(hitArea->globalToLocal(stagePoint))) return {};

    bool pointOnChild = false;
    if (container != nullptr) {
        const auto& children = *container->childList();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            Pick found = pick(**it, local, stagePoint);
            // With mouseChildren off the object must be enabled here, because the check above has
            // returned for one that is neither, so it can answer for its child.
            if (found.outcome == Pick::Outcome::Hit) return childrenOpen ? found : hit(interactive);
            if (found.outcome != Pick::Outcome::Claimed) continue;
            // Drawing of a plain child belongs to this object; a disabled interactive child lets objects
            // beneath it try first.
            if (enabled && dynamic_cast<const InteractiveObject*>(it->get()) == nullptr) return hit(interactive);
            pointOnChild = true;
        }
    }
    // A point claimed by a child counts as the object's own: an enabled object becomes the target,
    // a disabled one claims the point for the container above.
    if (hitArea || pointOnChild || object.contentContains(local)) return self();
    return {};
}

// The object and its containers, nearest first.
std::vector<std::shared_ptr<InteractiveObject>> chainOf(const std::shared_ptr<InteractiveObject>& object) {
    // Shared pointers keep the chain alive while listeners run, even if one of them removes an
    // object.
    std::vector<std::shared_ptr<InteractiveObject>> chain;
    if (object) chain.push_back(object);
    for (DisplayObjectContainer* above = object ? object->parent() : nullptr; above != nullptr; above = above->parent()) {
        auto held = above->weak_from_this().lock();
        if (held) chain.push_back(std::static_pointer_cast<InteractiveObject>(held));
    }
    return chain;
}

}  // namespace

void StageInput::pointerMove(Point at) {
    auto target = hover(at);
    send(*target, MouseEvent::MOUSE_MOVE, at, true, nullptr);
}

void StageInput::pointerDown(Point at) {
    auto target = hover(at);
    // Set after hover, so the over and out events caused by this press still report the button as
    // up.
    buttonDown_ = true;
    pressed_ = target;
    send(*target, MouseEvent::MOUSE_DOWN, at, true, nullptr);
}

void StageInput::pointerUp(Point at) {
    auto target = hover(at);
    // pressed_ is weak: if the pressed object is gone, or nothing was pressed, this is null and
    // cannot equal the target, so no click follows.
    auto pressed = pressed_.lock();
    buttonDown_ = false;
    pressed_.reset();
    send(*target, MouseEvent::MOUSE_UP, at, true, nullptr);
    if (pressed == target) send(*target, MouseEvent::CLICK, at, true, nullptr);
}

void StageInput::pointerLeave() {
    if (auto old = over_.lock()) {
        over_.reset();
        send(*old, MouseEvent::MOUSE_OUT, {}, true, nullptr);
        for (const auto& left : chainOf(old)) send(*left, MouseEvent::ROLL_OUT, {}, false, nullptr);
    }
    Event leave(Stage::MOUSE_LEAVE);
    stage_.dispatchEvent(leave);
}

void StageInput::keyDown(std::uint32_t keyCode) {
    KeyboardEvent event(KeyboardEvent::KEY_DOWN, keyCode);
    stage_.dispatchEvent(event);
}

void StageInput::keyUp(std::uint32_t keyCode) {
    KeyboardEvent event(KeyboardEvent::KEY_UP, keyCode);
    stage_.dispatchEvent(event);
}

void StageInput::gestureZoom(Point centre, const std::string& phase, double scaleX, double scaleY) {
    TransformGestureEvent event(TransformGestureEvent::GESTURE_ZOOM, phase);
    event.scaleX = scaleX;
    event.scaleY = scaleY;
    sendGesture(event, centre);
}

void StageInput::gesturePan(Point centre, const std::string& phase, double offsetX, double offsetY) {
    TransformGestureEvent event(TransformGestureEvent::GESTURE_PAN, phase);
    event.offsetX = offsetX;
    event.offsetY = offsetY;
    sendGesture(event, centre);
}

void StageInput::sendGesture(TransformGestureEvent& event, Point centre) {
    auto target = targetAt(centre);
    Point local = target->globalToLocal(centre);
    event.localX = local.x;
    event.localY = local.y;
    event.stageX = centre.x;
    event.stageY = centre.y;
    target->dispatchEvent(event);
}

std::shared_ptr<InteractiveObject> StageInput::targetAt(Point at) const {
    Pick found = pick(stage_, at, at);
    const InteractiveObject* target = found.outcome == Pick::Outcome::Hit ? found.target : &stage_;
    auto held = std::static_pointer_cast<const InteractiveObject>(target->weak_from_this().lock());
    // An object that no shared pointer holds cannot be returned, so the stage steps in. Callers
    // dereference the result, so the stage itself must be held by one.
    if (!held) held = std::static_pointer_cast<const InteractiveObject>(stage_.weak_from_this().lock());
    return std::const_pointer_cast<InteractiveObject>(held);
}

bool StageInput::showsHandCursor() const {
    for (const auto& object : chainOf(over_.lock())) {
        if (object->showsHandCursor()) return true;
    }
    return false;
}

// Moves the pointer onto whatever is under it now, announcing what it leaves and enters.
std::shared_ptr<InteractiveObject> StageInput::hover(Point at) {
    auto target = targetAt(at);
    auto old = over_.lock();
    if (old == target) return target;
    // over_ and both chains are settled before the first event, so a listener that moves objects
    // about does not change who is told.
    over_ = target;
    auto oldChain = chainOf(old);
    auto newChain = chainOf(target);
    auto inNew = [&](const auto& object) { return std::find(newChain.begin(), newChain.end(), object) != newChain.end(); };
    auto inOld = [&](const auto& object) { return std::find(oldChain.begin(), oldChain.end(), object) != oldChain.end(); };
    if (old) {
        send(*old, MouseEvent::MOUSE_OUT, at, true, target);
        // Containers found in both chains hear nothing. Going from button A to button B in one
        // panel gives the chains A, panel, stage and B, panel, stage: A gets the roll-out, B the
        // roll-over, and both loops stop at the panel.
        for (const auto& left : oldChain) {
            if (inNew(left)) break;
            send(*left, MouseEvent::ROLL_OUT, at, false, target);
        }
    }
    send(*target, MouseEvent::MOUSE_OVER, at, true, old);
    std::vector<std::shared_ptr<InteractiveObject>> entered;
    for (const auto& object : newChain) {
        if (inOld(object)) break;
        entered.push_back(object);
    }
    // Outermost first, so a container hears the roll-over before the objects inside it.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) send(**it, MouseEvent::ROLL_OVER, at, false, old);
    return target;
}

void StageInput::send(InteractiveObject& target, const std::string& type, Point at, bool bubbles,
                      const std::shared_ptr<InteractiveObject>& related) {
    MouseEvent event(type, bubbles);
    Point local = target.globalToLocal(at);
    event.localX = local.x;
    event.localY = local.y;
    event.stageX = at.x;
    event.stageY = at.y;
    event.relatedObject = related;
    event.buttonDown = buttonDown_;
    target.dispatchEvent(event);
}

}  // namespace runtime
