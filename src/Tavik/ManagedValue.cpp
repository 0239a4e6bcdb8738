#include "Tavik/ManagedValue.h"

namespace Tavik {

ManagedValue::ManagedValue(runtime::Value value) : _value(std::move(value)) {
    registerAttributes(ATTRIBUTES, ATTRIBUTE_TYPES);
}

void ManagedValue::value(runtime::Value value) {
    runtime::Value oldValue = std::exchange(_value, std::move(value));
    dispatchChangeEvent(ATTRIBUTE_VALUE, std::move(oldValue), _value);
}

bool ManagedValue::readAttribute(std::string_view name, runtime::Value& value) const {
    if (name != ATTRIBUTE_VALUE) return ManagedObject::readAttribute(name, value);
    value = _value;
    return true;
}

bool ManagedValue::writeAttribute(std::string_view name, const runtime::Value& value) {
    if (name != ATTRIBUTE_VALUE) return ManagedObject::writeAttribute(name, value);
    this->value(value);
    return true;
}

}  // namespace Tavik
