// A key pressed or released, sent to the stage: keyCode 13 Enter, 32 Space, 37 to 40 the arrows
// (left, up, right, down), letters as their upper-case ASCII code (67 for C), digits as theirs.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Event.h"

namespace runtime {

class KeyboardEvent : public Event {
public:
    static inline const std::string KEY_DOWN = "keyDown";
    static inline const std::string KEY_UP = "keyUp";

    static constexpr std::uint32_t ENTER = 13;
    static constexpr std::uint32_t SPACE = 32;
    static constexpr std::uint32_t LEFT = 37;
    static constexpr std::uint32_t UP = 38;
    static constexpr std::uint32_t RIGHT = 39;
    static constexpr std::uint32_t DOWN = 40;

    KeyboardEvent(std::string type, std::uint32_t code, bool bubbles = true)
        : Event(std::move(type), bubbles, false), keyCode(code) {}

    std::uint32_t keyCode;
};

}  // namespace runtime
