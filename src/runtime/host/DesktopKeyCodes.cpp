/*
 * Turns SDL's key symbols into the platform's numeric key codes. Runs of keys whose symbols follow
 * one another are shifted by arithmetic; the rest are looked up in a table built on the first call
 * that gets that far. A key in neither gives 0.
 */
#include "runtime/host/DesktopKeyCodes.h"

#include <SDL.h>

#include <unordered_map>

namespace runtime {

std::uint32_t DesktopKeyCodes::keyCodeFor(std::int32_t sdlKey) {
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return static_cast<std::uint32_t>('A' + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return static_cast<std::uint32_t>('0' + (sdlKey - SDLK_0));
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return static_cast<std::uint32_t>(112 + (sdlKey - SDLK_F1));
    // SDL places keypad 0 after keypad 9, so this run starts at 1 and keypad 0 sits in the table.
    // Keypad 3 gives 97 + 2 = 99.
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) return static_cast<std::uint32_t>(97 + (sdlKey - SDLK_KP_1));
    // Left and right modifiers share one code, as do both Enter keys, so a caller cannot tell them
    // apart.
    static const std::unordered_map<std::int32_t, std::uint32_t> OTHERS = {
        {SDLK_BACKSPACE, 8},  {SDLK_TAB, 9},        {SDLK_RETURN, 13},      {SDLK_KP_ENTER, 13},
        {SDLK_LSHIFT, 16},    {SDLK_RSHIFT, 16},    {SDLK_LCTRL, 17},       {SDLK_RCTRL, 17},
        {SDLK_LALT, 18},      {SDLK_RALT, 18},      {SDLK_PAUSE, 19},       {SDLK_CAPSLOCK, 20},
        {SDLK_ESCAPE, 27},    {SDLK_SPACE, 32},     {SDLK_PAGEUP, 33},      {SDLK_PAGEDOWN, 34},
        {SDLK_END, 35},       {SDLK_HOME, 36},      {SDLK_LEFT, 37},        {SDLK_UP, 38},
        {SDLK_RIGHT, 39},     {SDLK_DOWN, 40},      {SDLK_INSERT, 45},      {SDLK_DELETE, 46},
        {SDLK_KP_0, 96},      {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109},
        {SDLK_KP_PERIOD, 110}, {SDLK_KP_DIVIDE, 111}, {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187},
        {SDLK_COMMA, 188},    {SDLK_MINUS, 189},    {SDLK_PERIOD, 190},     {SDLK_SLASH, 191},
        {SDLK_BACKQUOTE, 192}, {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221},
        {SDLK_QUOTE, 222},
    };
    auto found = OTHERS.find(sdlKey);
    return found != OTHERS.end() ? found->second : 0;
}

}  // namespace runtime
