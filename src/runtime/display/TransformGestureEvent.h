// A two-finger gesture over an object: a pinch ("gestureZoom", the change of scale) or a pan ("gesturePan",
// the offset), each since the phase before, in phases "begin", "update" and "end".
#pragma once

#include <string>

#include "runtime/core/Event.h"

namespace runtime {

class TransformGestureEvent : public Event {
public:
    static inline const std::string GESTURE_ZOOM = "gestureZoom";
    static inline const std::string GESTURE_PAN = "gesturePan";
    static inline const std::string PHASE_BEGIN = "begin";
    static inline const std::string PHASE_UPDATE = "update";
    static inline const std::string PHASE_END = "end";

    explicit TransformGestureEvent(std::string type, std::string gesturePhase = PHASE_UPDATE, bool bubbles = true)
        : Event(std::move(type), bubbles, false), phase(std::move(gesturePhase)) {}

    std::string phase;
    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    double scaleX = 1;
    double scaleY = 1;
    double offsetX = 0;
    double offsetY = 0;
};

}  // namespace runtime
