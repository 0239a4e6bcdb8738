// The whole program's screens, headless, as a player reaches them from the start: the menu of a run under a
// debugger (no splash), the splash waiting on frame 235 and the menu right after a touch on its logo, the
// menu over a save, the new-game question, the first scene of a new game, a continued game, an
// unreadable save, a more-games page that fails, the walkthrough page's frame, the advert after 27
// scene moves and the ending screen after the outro. The game's own scene scripts and intro are used
// where the settings have them, else placeholders that leave the scenes as their movies draw them.
#pragma once

#include <filesystem>

namespace shellshots {

void programShots(int width, int height, const std::filesystem::path& folder);

}  // namespace shellshots
