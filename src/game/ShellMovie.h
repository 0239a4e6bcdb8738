// The shell's own movie, compiled into the program and read without the asset catalogue, since the
// menu shows it before the catalogue has loaded: the menu background and the promotion picture, the
// sponsor splash and the cut-scenes.
#pragma once

#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/movie/Movie.h"

namespace game {

class ShellMovie {
public:
    static inline const std::string EMBEDDED_FILE = "movies/Shell.svg";
    static inline const std::string MENU_BACKGROUND_BITMAP = "MenuBackgroundBitmap";
    static inline const std::string LUMENFOLD_BITMAP = "LumenfoldBitmap";

    // Read on the first call.
    static const runtime::Movie& movie();
    // A new clip of the symbol; a ReferenceError when the movie has none of that name.
    static runtime::SymbolClipPtr instantiate(const std::string& symbol);
    // The symbol's first frame drawn into a new bitmap, from its registration point (the picture's
    // top-left corner) to the far edges of its drawing.
    static runtime::BitmapDataPtr bitmap(const std::string& symbol);
};

}  // namespace game
