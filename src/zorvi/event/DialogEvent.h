// Announcements of the dialogue queue: a dialogue opens, a line is shown or hidden, the dialogue closes.
#pragma once

#include <optional>
#include <string>

#include "runtime/core/Event.h"

namespace zorvi::event {

class DialogEvent : public runtime::Event {
public:
    static inline const std::string DIALOG_OPENED = "dialogOpened";
    static inline const std::string LINE_SHOWED = "lineShowed";
    static inline const std::string LINE_HIDDEN = "lineHidden";
    static inline const std::string DIALOG_CLOSED = "dialogClosed";

    using runtime::Event::Event;

    // The active line's key; on "dialogClosed" the last line that was shown.
    std::optional<std::string> line;
    // That line's text in the active language.
    std::optional<std::string> text;
};

}  // namespace zorvi::event
