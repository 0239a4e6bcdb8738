// The announcement of a managed list: an element added, removed or replaced at a position.
#pragma once

#include <cstdint>
#include <string>

#include "Tavik/ManagedObject.h"
#include "runtime/core/Event.h"

namespace Tavik {

class ManagedArray;

class ManagedArrayEvent : public runtime::Event {
public:
    static inline const std::string ADD = "add";
    static inline const std::string REMOVE = "remove";
    static inline const std::string REPLACE = "replace";

    using runtime::Event::Event;

    // Valid while the event is delivered.
    ManagedArray* owner = nullptr;
    std::int32_t index = 0;
    // The element added, removed or put in.
    ManagedObjectPtr object;
    // The element replaced; none for "add" and "remove".
    ManagedObjectPtr oldObject;
};

}  // namespace Tavik
