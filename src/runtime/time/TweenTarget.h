// Something whose numeric properties a tween can move by name (display objects, models with evented setters).
#pragma once

#include <string_view>

namespace runtime {

class TweenTarget {
public:
    virtual ~TweenTarget() = default;
    // The property's current value; an ArgumentError for a name the target does not have.
    virtual double tweenProperty(std::string_view name) const = 0;
    virtual void setTweenProperty(std::string_view name, double value) = 0;
};

}  // namespace runtime
