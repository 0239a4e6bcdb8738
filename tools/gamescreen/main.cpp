// Renders one game screen of every flavour headless to PNG files, so that the views can be checked by eye
// on realistic screens (phone 1280 x 720 at 320 dpi, tablet 1024 x 768 at 132 dpi, television 1920 x 1080,
// web 800 x 600), in three steps of one fixture game:
//   <flavour>-1-scene.png  Scene1 with its description, three items picked up and one selected
//   <flavour>-2-zoom.png   the help booklet selected, its close-up shown, and a dialogue line over it
//   <flavour>-3-modal.png  a modal question over all of that
//
// Usage: gamescreen <output folder>
#include <filesystem>
#include <iostream>
#include <string>

#include "GameScreen.h"
#include "runtime/core/Errors.h"

namespace {

void shoot(gamescreen::GameScreen& screen, const std::filesystem::path& file) {
    screen.host().screenshot(file.string());
    std::cout << file.string() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage =
        "usage: gamescreen <output folder>\n"
        "Writes <flavour>-1-scene.png, <flavour>-2-zoom.png and <flavour>-3-modal.png for the phone, tablet, tv and web\n"
        "flavours: one fixture game screen built by the view factory from the embedded content.\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << usage;
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    try {
        for (const gamescreen::Flavour& flavour : gamescreen::flavours()) {
            gamescreen::GameScreen screen(flavour);
            screen.pickUp({"ItemHelp", "ItemFood", "ItemKey"});
            screen.openInventory();
            screen.select("ItemKey");
            shoot(screen, folder / (flavour.name + "-1-scene.png"));
            screen.select("ItemHelp");
            screen.say("dialog_Scene1_cat");
            shoot(screen, folder / (flavour.name + "-2-zoom.png"));
            screen.ask("newGame", {"buttonNo", "buttonYes"});
            shoot(screen, folder / (flavour.name + "-3-modal.png"));
        }
    } catch (const runtime::Error& error) {
        std::cerr << "gamescreen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
