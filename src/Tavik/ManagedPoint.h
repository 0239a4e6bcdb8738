// A managed x/y point, stored in a saved tree as the list [x, y].
//
// Follows the state-class pattern by hand, with its own names: the type list is ATTRIBUTES_TYPES and the
// event-free setters are XDirectUnsafe and YDirectUnsafe.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Tavik/ManagedObject.h"
#include "runtime/display/Point.h"

namespace Tavik {

class ManagedPoint : public ManagedObject {
public:
    static inline const std::string ATTRIBUTE_Y = "y";
    static inline const std::string ATTRIBUTE_X = "x";
    static inline const std::vector<std::string> ATTRIBUTES{"y", "x"};
    static inline const std::vector<std::string> ATTRIBUTES_TYPES{"Number", "Number"};

    ManagedPoint();

    double x() const { return x_; }
    double y() const { return y_; }
    // Store and send "x" or "y".
    void x(double value);
    void y(double value);
    void XDirectUnsafe(double value) { x_ = value; }
    void YDirectUnsafe(double value) { y_ = value; }

    static double distance(const ManagedPoint& firstPoint, const ManagedPoint& secondPoint);
    runtime::Point point() const { return toPoint(); }
    runtime::Point toPoint() const { return runtime::Point{x_, y_}; }
    bool equals(const ManagedPoint& point) const { return x_ == point.x_ && y_ == point.y_; }
    // Scales the vector from the origin to length thickness, then assigns x and y through their setters.
    // The origin has no direction and stays where it is (both setters still run).
    void normalize(double thickness = 1);

    // x under "0" and y under "1"; reading stores both without events. No identifier either way.
    void serialize(ISerializator& serializator) override;
    void deserialize(IDeserializator& deserializator) override;

    std::string className() const override { return "ManagedPoint"; }

protected:
    bool readAttribute(std::string_view name, runtime::Value& value) const override;
    bool writeAttribute(std::string_view name, const runtime::Value& value) override;

private:
    double y_ = 0;
    double x_ = 0;
};

using ManagedPointPtr = std::shared_ptr<ManagedPoint>;

}  // namespace Tavik
