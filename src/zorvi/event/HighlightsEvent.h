// A focus area asks the focus hub to hand the remote-control focus to another area.
#pragma once

#include <optional>
#include <string>

#include "runtime/core/Event.h"

namespace zorvi::event {

class HighlightsEvent : public runtime::Event {
public:
    static inline const std::string FOCUS_CHANGED = "focusChanged";
    static inline const std::string SCENE_HIGHLIGHTS = "sceneHighlights";
    static inline const std::string INVENTORY_HIGHLIGHTS = "inventoryHighlights";
    static inline const std::string DIALOG_HIGHLIGHTS = "dialogHighlights";
    static inline const std::string MODAL_HIGHLIGHTS = "modalHighlights";

    using runtime::Event::Event;

    // The name of the focus area that is to receive the focus.
    std::optional<std::string> highlightsToFocus;
};

}  // namespace zorvi::event
