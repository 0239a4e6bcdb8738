// The saved attributes of a hot spot. A hot spot lists y before x, unlike a scene object; the scene
// import copies and the views mirror them in this order.
#pragma once

#include "Tavik/StateClass.h"

namespace zorvi::model {

#define ZORVI_HOT_SPOT_ATTRIBUTES(ATTRIBUTE)                         \
    ATTRIBUTE(NAME, name, std::optional<std::string>, "String", )    \
    ATTRIBUTE(WIDTH, width, double, "Number", 0)                     \
    ATTRIBUTE(MOUSE_ENABLED, mouseEnabled, bool, "Boolean", true)    \
    ATTRIBUTE(HEIGHT, height, double, "Number", 0)                   \
    ATTRIBUTE(VISIBLE, visible, bool, "Boolean", true)               \
    ATTRIBUTE(Y, y, double, "Number", 0)                             \
    ATTRIBUTE(X, x, double, "Number", 0)                             \
    ATTRIBUTE(ROTATION, rotation, double, "Number", 0)

TAVIK_STATE_CLASS(HotSpotAttributes, ZORVI_HOT_SPOT_ATTRIBUTES)

}  // namespace zorvi::model
