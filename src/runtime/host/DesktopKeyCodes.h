// The platform's key codes for the desktop's keys: upper-case letters as ASCII (C is 67), digits,
// 13 enter, 32 space, 37 to 40 the arrows, and the usual codes of the other keys.
#pragma once

#include <cstdint>

namespace runtime {

class DesktopKeyCodes {
public:
    // The code of an SDL key; 0 for a key the platform has no code for.
    static std::uint32_t keyCodeFor(std::int32_t sdlKey);
};

}  // namespace runtime
