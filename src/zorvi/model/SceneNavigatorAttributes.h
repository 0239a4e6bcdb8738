// The saved attributes of the scene navigator: every scene, and the zoom stack as identifiers with one
// boxed animation flag per entry.
#pragma once

#include "Tavik/StateClass.h"

namespace zorvi::model {

#define ZORVI_SCENE_NAVIGATOR_ATTRIBUTES(ATTRIBUTE)                                                          \
    ATTRIBUTE(SCENE_STACK, sceneStack, Tavik::ManagedArrayPtr, "ManagedArray", "Tavik.ManagedObjectId")      \
    ATTRIBUTE(SCENES, scenes, Tavik::ManagedArrayPtr, "ManagedArray", "zorvi.model.Scene")                   \
    ATTRIBUTE(SCENE_ANIMATIONS, sceneAnimations, Tavik::ManagedArrayPtr, "ManagedArray", "Tavik.ManagedValue")

TAVIK_STATE_CLASS(SceneNavigatorAttributes, ZORVI_SCENE_NAVIGATOR_ATTRIBUTES)

}  // namespace zorvi::model
