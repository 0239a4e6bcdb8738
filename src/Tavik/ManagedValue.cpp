/*
 * Boxes a single value and announces each assignment through the setter, which access by name also
 * uses.
 */
#include "Tavik/ManagedValue.h"

namespace Tavik {

ManagedValue::ManagedValue(runtime::Value value) : value_(std::move(value)) {
    registerAttributes(ATTRIBUTES, ATTRIBUTE_TYPES);
}

void ManagedValue::value(runtime::Value value) {
    runtime::Value oldValue = std::exchange(value_, std::move(value));
    // The event gets a copy of the stored value, while the old one is moved out.
    dispatchChangeEvent(ATTRIBUTE_VALUE, std::move(oldValue), value_);
}

bool ManagedValue::readAttribute(std::string_view name, runtime::Value& value) const {
    if (name != ATTRIBUTE_VALUE) return ManagedObject::readAttribute(name, value);
    value = value_;
    return true;
}

bool ManagedValue::writeAttribute(std::string_view name, const runtime::Value& value) {
    if (name != ATTRIBUTE_VALUE) return ManagedObject::writeAttribute(name, value);
    // The parameter hides the setter of the same name, hence the explicit this.
    this->value(value);
    return true;
}

}  // namespace Tavik
