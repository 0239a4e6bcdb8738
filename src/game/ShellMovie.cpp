/*
 * Loads the embedded shell movie once and makes clips or still bitmaps of its symbols.
 */
#include "game/ShellMovie.h"

#include <cmath>

#include "runtime/assets/EmbeddedFiles.h"

namespace game {

const runtime::Movie& ShellMovie::movie() {
    static const runtime::Movie shell = runtime::Movie::load("Shell.svg", *runtime::EmbeddedFiles::bytes(EMBEDDED_FILE));
    return shell;
}

runtime::SymbolClipPtr ShellMovie::instantiate(const std::string& symbol) { return movie().instantiate(symbol); }

runtime::BitmapDataPtr ShellMovie::bitmap(const std::string& symbol) {
    const runtime::SymbolClipPtr picture = instantiate(symbol);
    picture->stop();
    // Measured in the picture's own coordinates, so its position does not count.
    const runtime::Rectangle bounds = picture->getBounds(picture.get());
    // Rounded up to keep partly covered edge pixels, 120.2 giving 121, and at least 1 so that an
    // empty drawing still has a size.
    const int width = std::max(1, static_cast<int>(std::ceil(bounds.right())));
    const int height = std::max(1, static_cast<int>(std::ceil(bounds.bottom())));
    auto bitmap = std::make_shared<runtime::BitmapData>(width, height, true, 0);
    bitmap->draw(*picture, {}, true);
    return bitmap;
}

}  // namespace game
