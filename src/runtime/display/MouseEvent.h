// A pointer event: where it happened on the stage and on the target, the object left or entered, the button.
//
// Pointer events bubble except "rollOver" and "rollOut", which go to each object entered or left.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/Event.h"

namespace runtime {

class InteractiveObject;

class MouseEvent : public Event {
public:
    static inline const std::string CLICK = "click";
    static inline const std::string MOUSE_DOWN = "mouseDown";
    static inline const std::string MOUSE_UP = "mouseUp";
    static inline const std::string MOUSE_MOVE = "mouseMove";
    static inline const std::string MOUSE_OVER = "mouseOver";
    static inline const std::string MOUSE_OUT = "mouseOut";
    static inline const std::string ROLL_OVER = "rollOver";
    static inline const std::string ROLL_OUT = "rollOut";

    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}

    // In the target's own space.
    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    // Over and out: the object the pointer came from or goes to; none off the display.
    std::shared_ptr<InteractiveObject> relatedObject;
    bool buttonDown = false;
};

}  // namespace runtime
