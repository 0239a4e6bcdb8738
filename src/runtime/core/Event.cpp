#include "runtime/core/Event.h"

#include <utility>

namespace runtime {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

}  // namespace runtime
