/*
 * Builds the error that the fromValue conversions of AttributeTraits raise for a wrong kind.
 */
#include "Tavik/AttributeTraits.h"

#include "runtime/core/Errors.h"

namespace Tavik {

void refuseAttributeValue(std::string_view attribute, const runtime::Value& value) {
    throw runtime::ArgumentError("Attribute " + std::string(attribute) + " cannot hold " + value.debugString() + ".");
}

}  // namespace Tavik
