// "parseComplete" of a symbol-table lister, with the class names of the table in table order.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/Event.h"

namespace runtime {

class SymbolTableEvent : public Event {
public:
    static inline const std::string PARSE_COMPLETE = "parseComplete";

    explicit SymbolTableEvent(std::vector<std::string> names) : Event(PARSE_COMPLETE), names_(std::move(names)) {}
    // Package and class joined by dots.
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
};

}  // namespace runtime
