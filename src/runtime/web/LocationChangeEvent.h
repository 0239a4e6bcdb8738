// The page is about to go to another address ("locationChanging"); preventing its default drops the move.
#pragma once

#include <string>

#include "runtime/core/Event.h"

namespace runtime {

class LocationChangeEvent : public Event {
public:
    static constexpr const char* LOCATION_CHANGING = "locationChanging";

    explicit LocationChangeEvent(std::string location)
        : Event(LOCATION_CHANGING, false, true), location_(std::move(location)) {}
    // The address the page is going to.
    const std::string& location() const { return location_; }

private:
    std::string location_;
};

}  // namespace runtime
