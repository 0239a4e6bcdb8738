// The announcement of a managed grid: the object of one cell changed.
#pragma once

#include <cstdint>
#include <string>

#include "Tavik/ManagedObject.h"
#include "runtime/core/Event.h"

namespace Tavik {

class ManagedMap;

class ManagedMapEvent : public runtime::Event {
public:
    static inline const std::string CHANGE = "change";

    using runtime::Event::Event;

    // Valid while the event is delivered.
    ManagedMap* owner = nullptr;
    ManagedObjectPtr oldObject;
    ManagedObjectPtr newObject;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

}  // namespace Tavik
