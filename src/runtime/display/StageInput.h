// Turns raw input at stage coordinates into display events: the pointer target is found on what is drawn,
// over/out and roll-over/roll-out follow the pointer between nested objects, a click needs the press and
// the release on the same target, keys go to the stage.
//
// The target under a point is the front-most object drawing there, honouring visible, mouseEnabled (off:
// the point falls through to what lies beneath, or to the container), mouseChildren (off: the container
// answers for its children) and hit areas (they stand in for their owner's shape). With nothing else
// there, the stage is the target.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Point.h"

namespace runtime {

class InteractiveObject;
class Stage;
class TransformGestureEvent;

class StageInput {
public:
    explicit StageInput(Stage& stage) : stage_(stage) {}
    StageInput(const StageInput&) = delete;
    StageInput& operator=(const StageInput&) = delete;

    void pointerMove(Point at);
    void pointerDown(Point at);
    void pointerUp(Point at);
    // The pointer left the stage: the object under it is left and the stage hears "mouseLeave".
    void pointerLeave();
    void keyDown(std::uint32_t keyCode);
    void keyUp(std::uint32_t keyCode);
    // Pinch: the change of scale since the last phase; pan: the offset since the last phase. The begin
    // phase already carries the first change.
    void gestureZoom(Point centre, const std::string& phase, double scaleX, double scaleY);
    void gesturePan(Point centre, const std::string& phase, double offsetX, double offsetY);

    std::shared_ptr<InteractiveObject> targetAt(Point at) const;
    // The object the pointer is over; null before the first move or after leaving.
    std::shared_ptr<InteractiveObject> hovered() const { return over_.lock(); }
    bool buttonDown() const { return buttonDown_; }
    // Whether the pointer is over an object, or inside one, that shows the hand cursor.
    bool showsHandCursor() const;

private:
    std::shared_ptr<InteractiveObject> hover(Point at);
    void sendGesture(TransformGestureEvent& event, Point centre);
    void send(InteractiveObject& target, const std::string& type, Point at, bool bubbles,
              const std::shared_ptr<InteractiveObject>& related);

    Stage& stage_;
    std::weak_ptr<InteractiveObject> over_;
    std::weak_ptr<InteractiveObject> pressed_;
    bool buttonDown_ = false;
};

}  // namespace runtime
