// An example root state class: lists, identifiers, a nested object, a point, boxed values and plain lists.
#pragma once

#include "Tavik/ManagedPoint.h"
#include "Tavik/ManagedValue.h"
#include "Tavik/StateClass.h"
#include "Tavik/example/Lamp.h"

namespace Tavik::example {

// Each row gives the constant, the accessor name, the C++ type, the type string and the default.
// An empty last column leaves the type's own starting value, and for a ManagedArray that column
// names the child type instead. Row order is the registration order.
#define TAVIK_EXAMPLE_ROOM_ATTRIBUTES(ATTRIBUTE)                                                   \
    ATTRIBUTE(LAMPS, lamps, ManagedArrayPtr, "ManagedArray", "example.Lamp")                       \
    ATTRIBUTE(SELECTED_LAMP_ID, selectedLampId, ManagedObjectIdPtr, "ManagedObjectId", )           \
    ATTRIBUTE(NOTES, notes, runtime::ListPtr, "Array", )                                           \
    ATTRIBUTE(READING_LAMP, readingLamp, std::shared_ptr<Lamp>, "example.Lamp", )                  \
    ATTRIBUTE(LAMP_ORDER, lampOrder, ManagedArrayPtr, "ManagedArray", "Tavik.ManagedObjectId")     \
    ATTRIBUTE(LAMP_FLAGS, lampFlags, ManagedArrayPtr, "ManagedArray", "Tavik.ManagedValue")        \
    ATTRIBUTE(ANCHOR, anchor, ManagedPointPtr, "ManagedPoint", )                                   \
    ATTRIBUTE(MOOD, mood, ManagedValuePtr, "ManagedValue", )                                       \
    ATTRIBUTE(LABEL, label, std::optional<std::string>, "String", "")                              \
    ATTRIBUTE(PROPERTIES, properties, runtime::RecordPtr, "Dictionary", )                          \
    ATTRIBUTE(CHARM, charm, runtime::Value, "*", )

TAVIK_STATE_CLASS(RoomAttributes, TAVIK_EXAMPLE_ROOM_ATTRIBUTES)

class Room : public RoomAttributes {
public:
    static inline const std::string TYPE_NAME = "example.Room";

    // Gives each room a point of its own, through the direct setter so that construction sends no
    // event.
    Room() { anchorDirectUnsafe(std::make_shared<ManagedPoint>()); }

    // Returns null when the stored object is not a Lamp, so callers must check. The array itself
    // is used unchecked and must not be null.
    std::shared_ptr<Lamp> lampAt(std::int32_t index) const {
        return std::dynamic_pointer_cast<Lamp>(lamps()->objectAt(index));
    }
};

}  // namespace Tavik::example
