// Announcements of the description bar; its types equal the dialogue's, told apart by the sender.
#pragma once

#include <optional>
#include <string>

#include "runtime/core/Event.h"

namespace zorvi::event {

class DescriptionEvent : public runtime::Event {
public:
    static inline const std::string LINE_SHOWED = "lineShowed";
    static inline const std::string LINE_HIDDEN = "lineHidden";

    using runtime::Event::Event;

    // The description line key and its text with the placeholders filled.
    std::optional<std::string> line;
    std::optional<std::string> text;
};

}  // namespace zorvi::event
