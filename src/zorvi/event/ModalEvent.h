// Announcements of a modal question: opened, and closed by one of its buttons.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Event.h"

namespace zorvi::event {

class ModalEvent : public runtime::Event {
public:
    static inline const std::string MODAL_OPENED = "modalOpened";
    static inline const std::string MODAL_CLOSED = "modalClosed";

    using runtime::Event::Event;

    // The message's line key and its text in the active language.
    std::optional<std::string> line;
    std::optional<std::string> text;
    // The button line keys: each event gets its own copy.
    std::vector<std::string> buttons;
    // The pressed button's line key on "modalClosed"; none on "modalOpened".
    std::optional<std::string> pressedButton;
};

}  // namespace zorvi::event
