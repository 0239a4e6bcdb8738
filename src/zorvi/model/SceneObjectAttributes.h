// The saved attributes of a scene object. Width and height are its extent as placed, rotation included.
#pragma once

#include "Tavik/StateClass.h"

namespace zorvi::model {

// One row per attribute: constant name, field name, C++ type, type name as text, default. By the
// defaults an object is visible, touchable and opaque, at frame 1 and not 0. NAME and ASSET leave
// the last argument empty, so they have no default text, which an optional can tell from an empty
// one. The comma after "String" must stay, since it makes that empty fifth argument.
#define ZORVI_SCENE_OBJECT_ATTRIBUTES(ATTRIBUTE)                       \
    ATTRIBUTE(NAME, name, std::optional<std::string>, "String", )      \
    ATTRIBUTE(WIDTH, width, double, "Number", 0)                       \
    ATTRIBUTE(MOUSE_ENABLED, mouseEnabled, bool, "Boolean", true)      \
    ATTRIBUTE(HEIGHT, height, double, "Number", 0)                     \
    ATTRIBUTE(VISIBLE, visible, bool, "Boolean", true)                 \
    ATTRIBUTE(ASSET, asset, std::optional<std::string>, "String", )    \
    ATTRIBUTE(X, x, double, "Number", 0)                               \
    ATTRIBUTE(Y, y, double, "Number", 0)                               \
    ATTRIBUTE(ALPHA, alpha, double, "Number", 1)                       \
    ATTRIBUTE(ROTATION, rotation, double, "Number", 0)                 \
    ATTRIBUTE(CURRENT_FRAME, currentFrame, std::int32_t, "int", 1)

// The list is passed by its bare name, so it expands only when the state class macro calls it with
// a row macro of its own. The resulting class is the attribute set that SceneObject hands to
// SceneChild as its template argument.
TAVIK_STATE_CLASS(SceneObjectAttributes, ZORVI_SCENE_OBJECT_ATTRIBUTES)

}  // namespace zorvi::model
