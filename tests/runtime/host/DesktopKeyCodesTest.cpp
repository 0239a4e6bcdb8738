/*
 * Checks the static map from SDL key symbols to numeric key codes with one table of pairs, each
 * looked up on its own. Letters give the code of their capital, so SDLK_c (99) gives 67, and the
 * volume key gives 0.
 */
#include "runtime/host/DesktopKeyCodes.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace runtime {
namespace {

TEST(DesktopKeyCodesTest, KeysGetThePlatformsCodes) {
    const std::pair<SDL_Keycode, std::uint32_t> cases[] = {
        {SDLK_c, 67},     {SDLK_a, 65},      {SDLK_z, 90},       {SDLK_0, 48},    {SDLK_9, 57},
        {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_SPACE, 32}, {SDLK_LEFT, 37}, {SDLK_UP, 38},
        {SDLK_RIGHT, 39}, {SDLK_DOWN, 40},   {SDLK_ESCAPE, 27},  {SDLK_F1, 112},  {SDLK_F12, 123},
        {SDLK_KP_0, 96},  {SDLK_KP_1, 97},   {SDLK_KP_9, 105},   {SDLK_LSHIFT, 16}, {SDLK_DELETE, 46},
        {SDLK_VOLUMEUP, 0},
    };
    for (const auto& [key, code] : cases) {
        EXPECT_EQ(DesktopKeyCodes::keyCodeFor(key), code) << SDL_GetKeyName(key);
    }
}

}  // namespace
}  // namespace runtime
