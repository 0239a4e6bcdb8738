// An example state class: one of each scalar type string, with a little hand-written behaviour.
#pragma once

#include "Tavik/StateClass.h"

namespace Tavik::example {

#define TAVIK_EXAMPLE_LAMP_ATTRIBUTES(ATTRIBUTE)                        \
    ATTRIBUTE(NAME, name, std::optional<std::string>, "String", )       \
    ATTRIBUTE(BRIGHTNESS, brightness, double, "Number", )               \
    ATTRIBUTE(WATTS, watts, std::int32_t, "int", 60)                    \
    ATTRIBUTE(SERIAL_NUMBER, serialNumber, std::uint32_t, "uint", )     \
    ATTRIBUTE(LIT, lit, bool, "Boolean", true)                          \
    ATTRIBUTE(SCALE_X, scaleX, double, "Number", 1)

TAVIK_STATE_CLASS(LampAttributes, TAVIK_EXAMPLE_LAMP_ATTRIBUTES)

class Lamp : public LampAttributes {
public:
    static inline const std::string TYPE_NAME = "example.Lamp";

    // The name with the wattage when it is above 60, as an item's name takes its quantity.
    std::string label() const { return name().value_or("") + (watts() > 60 ? std::to_string(watts()) : ""); }
};

}  // namespace Tavik::example
