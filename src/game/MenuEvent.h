// A touch on one of the menu buttons, with the button's id ("continue", "newGame", "moreGames",
// "marlowick").
#pragma once

#include <string>

#include "runtime/core/Event.h"

namespace game {

class MenuEvent : public runtime::Event {
public:
    static inline const std::string BUTTON_TOUCHED = "buttonTouched";

    explicit MenuEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : runtime::Event(std::move(type), bubbles, cancelable) {}

    std::string button;
};

}  // namespace game
