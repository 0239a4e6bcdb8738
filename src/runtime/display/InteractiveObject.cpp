#include "runtime/display/InteractiveObject.h"

namespace runtime {

InteractiveObject::~InteractiveObject() { setHitArea(nullptr); }

void InteractiveObject::setHitArea(DisplayObjectPtr hitArea) {
    if (hitArea_) --hitArea_->hitAreaOwners_;
    hitArea_ = std::move(hitArea);
    if (hitArea_) ++hitArea_->hitAreaOwners_;
}

bool InteractiveObject::hasProperty(std::string_view name) const {
    return name == "mouseEnabled" || name == "buttonMode" || name == "useHandCursor" || DisplayObject::hasProperty(name);
}

Value InteractiveObject::property(std::string_view name) const {
    if (name == "mouseEnabled") return Value(mouseEnabled_);
    if (name == "buttonMode") return Value(buttonMode_);
    if (name == "useHandCursor") return Value(useHandCursor_);
    return DisplayObject::property(name);
}

void InteractiveObject::setProperty(std::string_view name, const Value& value) {
    if (name == "mouseEnabled") {
        mouseEnabled_ = value.toBoolean();
    } else if (name == "buttonMode") {
        buttonMode_ = value.toBoolean();
    } else if (name == "useHandCursor") {
        useHandCursor_ = value.toBoolean();
    } else {
        DisplayObject::setProperty(name, value);
    }
}

}  // namespace runtime
