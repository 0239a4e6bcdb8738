/*
 * Implements a point whose setters store first and then announce the change, and whose saved form
 * is two numbers keyed by list position. Access by name ends in the same setters, whereas loading
 * writes the fields directly.
 */
#include "Tavik/ManagedPoint.h"

#include <cmath>

#include "Tavik/IDeserializator.h"
#include "Tavik/ISerializator.h"

namespace Tavik {

ManagedPoint::ManagedPoint() { registerAttributes(ATTRIBUTES, ATTRIBUTES_TYPES); }

void ManagedPoint::x(double value) {
    const double oldValue = std::exchange(x_, value);
    // Sent after the store, so a listener that reads the point already sees the new x.
    dispatchChangeEvent(ATTRIBUTE_X, oldValue, x_);
}

void ManagedPoint::y(double value) {
    const double oldValue = std::exchange(y_, value);
    dispatchChangeEvent(ATTRIBUTE_Y, oldValue, y_);
}

double ManagedPoint::distance(const ManagedPoint& firstPoint, const ManagedPoint& secondPoint) {
    return std::hypot(firstPoint.x_ - secondPoint.x_, firstPoint.y_ - secondPoint.y_);
}

void ManagedPoint::normalize(double thickness) {
    const double length = std::hypot(x_, y_);
    // For (3, 4) and thickness 10 the length is 5 and the scale 2, giving (6, 8). The zero case
    // avoids a division by zero.
    const double scale = length == 0 ? 0 : thickness / length;
    // Computed before x is assigned, because a listener of that change could alter y.
    const double newY = y_ * scale;
    x(x_ * scale);
    y(newY);
}

void ManagedPoint::serialize(ISerializator& serializator) {
    serializator.writeNumber("0", x_);
    serializator.writeNumber("1", y_);
}

void ManagedPoint::deserialize(IDeserializator& deserializator) {
    x_ = deserializator.readNumber("0");
    y_ = deserializator.readNumber("1");
}

bool ManagedPoint::readAttribute(std::string_view name, runtime::Value& value) const {
    if (name == ATTRIBUTE_X) value = x_;
    else if (name == ATTRIBUTE_Y) value = y_;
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
