// A display object that can be the target of pointer events: pointer switch, hand cursor and hit area.
#pragma once

#include <memory>

#include "runtime/display/DisplayObject.h"

namespace runtime {

class InteractiveObject : public DisplayObject {
public:
    InteractiveObject() = default;
    ~InteractiveObject() override;

    // Off: the object is not a target itself; the point goes on to what lies beneath or to its container.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool enabled) { mouseEnabled_ = enabled; }

    // The hand cursor shows over an object in button mode that uses it.
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool buttonMode) { buttonMode_ = buttonMode; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool use) { useHandCursor_ = use; }
    bool showsHandCursor() const { return buttonMode_ && useHandCursor_; }

    // Stands in for the object's own shape when the pointer is tested, whether shown or not; never a target itself.
    const DisplayObjectPtr& hitArea() const { return hitArea_; }
    void setHitArea(DisplayObjectPtr hitArea);

    std::string className() const override { return "InteractiveObject"; }

    RUNTIME_DISPLAY_PROPERTIES(InteractiveObject, DisplayObject, RUNTIME_PROPERTY(mouseEnabled, setMouseEnabled),
                               RUNTIME_PROPERTY(buttonMode, setButtonMode),
                               RUNTIME_PROPERTY(useHandCursor, setUseHandCursor))

private:
    bool mouseEnabled_ = true;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
    DisplayObjectPtr hitArea_;
};

using InteractiveObjectPtr = std::shared_ptr<InteractiveObject>;

}  // namespace runtime
