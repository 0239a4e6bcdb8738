// The saved attributes of a scene: its hot spots and objects, its size and scale, and the order of its
// children as identifiers.
#pragma once

#include "Tavik/StateClass.h"

namespace zorvi::model {

#define ZORVI_SCENE_ATTRIBUTES(ATTRIBUTE)                                                            \
    ATTRIBUTE(HOT_SPOTS, hotSpots, Tavik::ManagedArrayPtr, "ManagedArray", "zorvi.model.HotSpot")    \
    ATTRIBUTE(NAME, name, std::optional<std::string>, "String", )                                    \
    ATTRIBUTE(SCALE_X, scaleX, double, "Number", 1)                                                  \
    ATTRIBUTE(SCALE_Y, scaleY, double, "Number", 1)                                                  \
    ATTRIBUTE(HEIGHT, height, double, "Number", 0)                                                   \
    ATTRIBUTE(WIDTH, width, double, "Number", 0)                                                     \
    ATTRIBUTE(OBJECTS, objects, Tavik::ManagedArrayPtr, "ManagedArray", "zorvi.model.SceneObject")   \
    ATTRIBUTE(CHILDREN_ORDER, childrenOrder, Tavik::ManagedArrayPtr, "ManagedArray", "Tavik.ManagedObjectId") \
    ATTRIBUTE(ZOOM_OFFSET_Y, zoomOffsetY, double, "Number", 0)                                       \
    ATTRIBUTE(ZOOM_OFFSET_X, zoomOffsetX, double, "Number", 0)

TAVIK_STATE_CLASS(SceneAttributes, ZORVI_SCENE_ATTRIBUTES)

}  // namespace zorvi::model
