// The change event of one attribute: its type is the attribute's name.
#pragma once

#include <string>

#include "runtime/core/Event.h"
#include "runtime/core/Value.h"

namespace Tavik {

class ManagedObject;

class ManagedObjectEvent : public runtime::Event {
public:
    using runtime::Event::Event;

    // The object whose setter ran; valid while the event is delivered.
    ManagedObject* owner = nullptr;
    runtime::Value oldValue;
    runtime::Value newValue;
};

}  // namespace Tavik
