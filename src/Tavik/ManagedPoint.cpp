#include "Tavik/ManagedPoint.h"

#include <cmath>

#include "Tavik/IDeserializator.h"
#include "Tavik/ISerializator.h"

namespace Tavik {

ManagedPoint::ManagedPoint() { registerAttributes(ATTRIBUTES, ATTRIBUTES_TYPES); }

void ManagedPoint::x(double value) {
    const double oldValue = std::exchange(_x, value);
    dispatchChangeEvent(ATTRIBUTE_X, oldValue, _x);
}

void ManagedPoint::y(double value) {
    const double oldValue = std::exchange(_y, value);
    dispatchChangeEvent(ATTRIBUTE_Y, oldValue, _y);
}

double ManagedPoint::distance(const ManagedPoint& firstPoint, const ManagedPoint& secondPoint) {
    return std::hypot(firstPoint._x - secondPoint._x, firstPoint._y - secondPoint._y);
}

void ManagedPoint::normalize(double thickness) {
    const double length = std::hypot(_x, _y);
    const double scale = length == 0 ? 0 : thickness / length;
    const double newY = _y * scale;
    x(_x * scale);
    y(newY);
}

void ManagedPoint::serialize(ISerializator& serializator) {
    serializator.writeNumber("0", _x);
    serializator.writeNumber("1", _y);
}

void ManagedPoint::deserialize(IDeserializator& deserializator) {
    _x = deserializator.readNumber("0");
    _y = deserializator.readNumber("1");
}

bool ManagedPoint::readAttribute(std::string_view name, runtime::Value& value) const {
    if (name == ATTRIBUTE_X) value = _x;
    else if (name == ATTRIBUTE_Y) value = _y;
    else return ManagedObject::readAttribute(name, value);
    return true;
}

bool ManagedPoint::writeAttribute(std::string_view name, const runtime::Value& value) {
    if (name == ATTRIBUTE_X) x(value.toNumber());
    else if (name == ATTRIBUTE_Y) y(value.toNumber());
    else return ManagedObject::writeAttribute(name, value);
    return true;
}

}  // namespace Tavik
