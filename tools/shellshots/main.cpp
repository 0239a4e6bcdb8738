// Renders the game shell's screens headless to PNG files, so that they can be checked by eye: the menu
// background with its promotion tile at the top of its pulse and at rest, the menu buttons with and
// without Continue (and in the web layout), the new-game and network-error dialogs, the sponsor splash at
// a few frames, and the ending screen with two promoted games from a feed served on 127.0.0.1 (the second
// of three icons fails); then the whole program's screens as a player reaches them (ProgramShots.h).
//
// Usage: shellshots [--size WIDTHxHEIGHT] <output folder>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "ProgramShots.h"
#include "game/EndingScreen.h"
#include "game/EmbeddedAssets.h"
#include "game/MarlowickSplash.h"
#include "game/MenuBackground.h"
#include "game/MenuButtons.h"
#include "game/NetworkErrorDialog.h"
#include "game/NewGameDialog.h"
#include "game/SharedSettings.h"
#include "game/ShellMovie.h"
#include "game/Sponsor.h"
#include "runtime/core/Errors.h"
#include "runtime/display/Bitmap.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/net/DownloadService.h"
#include "support/LocalHttpServer.h"
#include "runtime/render/Renderer.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/util/Screen.h"

namespace {

using Answer = runtime::testing::LocalHttpServer::Answer;

struct Size {
    int width = 1280;
    int height = 800;
};

// One headless screen with the screen metrics as the program sets them.
class Screen {
public:
    // The metrics are set through static calls, so a new Screen replaces those of the one before.
    // Work with one Screen at a time.
    explicit Screen(Size size) : host_(size.width, size.height) { zorvi::util::Screen::init(host_.stage(), 640, 480, false); }

    runtime::HeadlessHost& host() { return host_; }

    // Loads the embedded assets on the first call, with settle letting the loading finish before
    // they are handed out. A filled sound list is the mark that this has been done. The reference
    // points into this Screen and must not outlive it.
    const zorvi::gameplay::AssetManager& assets() {
        if (!assets_.sounds().empty()) return assets_;
        assets_.addEmbeddedAssets(game::EmbeddedAssets::manifest());
        host_.settle();
        return assets_;
    }

    // The menu background as the program makes it, at the given time of the virtual clock.
    std::shared_ptr<game::MenuBackground> addBackground(double startTime) {
        // The host advances by a length of time, so the target becomes a difference: from 0 to a
        // start time of 608 it moves 608 ms. This happens before the background is made, because
        // its pulse is counted from its creation.
        host_.advance(startTime - host_.time().now());
        auto background = host_.stage().addChild(std::make_shared<game::MenuBackground>());
        background->backgroundBitmap(game::ShellMovie::bitmap(game::ShellMovie::MENU_BACKGROUND_BITMAP));
        background->promoLink(game::Sponsor::GOOGLE_PLAY_PROMO_GAME_LINK());
        background->promoGameBitmap(game::ShellMovie::bitmap(game::ShellMovie::LUMENFOLD_BITMAP));
        return background;
    }

    // Moves the clock to the frame tick at the given time (every whole 100 ms has one).
    void advanceTo(double time) { host_.advance(time - host_.time().now()); }

    void shoot(const std::filesystem::path& file) {
        host_.screenshot(file.string());
        std::cout << file.string() << "\n";
    }

private:
    runtime::HeadlessHost host_;
    zorvi::gameplay::AssetManager assets_;
};

// A PNG of the promotion picture on a backdrop colour, 120 pixels square, as an icon from the feed.
std::string iconPng(std::uint32_t backdrop) {
    constexpr int ICON_SIZE = 120;
    const auto picture = game::ShellMovie::bitmap(game::ShellMovie::LUMENFOLD_BITMAP);
    runtime::Stage stage(ICON_SIZE, ICON_SIZE);
    auto shown = stage.addChild(std::make_shared<runtime::Bitmap>(picture, true));
    // The cast avoids integer division, which would give 0 for a picture wider than 120 pixels. A
    // picture 240 wide gets a scale of 0.5. Width and height are scaled separately, so a picture
    // that is not square is stretched to fill the icon.
    shown->setScaleX(static_cast<double>(ICON_SIZE) / picture->width());
    shown->setScaleY(static_cast<double>(ICON_SIZE) / picture->height());
    runtime::Renderer renderer;
    renderer.setBackgroundColor(backdrop);
    renderer.redraw(stage);
    const auto file = std::filesystem::temp_directory_path() / "shellshots-icon.png";
    renderer.writePng(file.string());
    std::ostringstream bytes;
    // The picture goes through a temporary file because writePng takes a file name. The stream is
    // a temporary that closes at the end of this statement, before the file is removed.
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

void menuShots(Size size, const std::filesystem::path& folder) {
    // The tile at the top of its pulse (392 ms into the cycle) and at rest (785 ms).
    for (const double p : {392.0, 785.0}) {
        Screen screen(size);
        // Both shots are taken at 1000 ms, which has a frame tick, and the start is shifted
        // instead: a background made at 608 is 392 ms into its pulse by then, and one made at 215
        // is 785 ms into it.
        screen.addBackground(1000 - p);
        screen.advanceTo(1000);
        screen.shoot(folder / ("menu-promo-" + std::to_string(static_cast<int>(p)) + ".png"));
    }
    struct Buttons {
        const char* name;
        bool isWeb;
        bool hasGameSave;
    };
    // A new Screen for each layout keeps the buttons of one picture out of the next.
    for (const Buttons& buttons : {Buttons{"menu-buttons", false, false}, Buttons{"menu-buttons-continue", false, true},
                                   Buttons{"menu-buttons-web", true, true}}) {
        Screen screen(size);
        screen.addBackground(0);
        screen.host().stage().addChild(std::make_shared<game::MenuButtons>(screen.assets(), buttons.isWeb, buttons.hasGameSave));
        screen.advanceTo(1000);
        screen.shoot(folder / (std::string(buttons.name) + ".png"));
    }
}

void dialogShots(Size size, const std::filesystem::path& folder) {
    for (const bool newGame : {true, false}) {
        Screen screen(size);
        screen.addBackground(0);
        auto settings = game::SharedSettings::getSettings();
        // The skin is picked after the Screen is made, since its constructor sets up the metrics
        // behind isTablet, and before the dialog receives the settings.
        settings->skinAsset = zorvi::util::Screen::isTablet() ? game::EmbeddedAssets::SKIN_TABLET : game::EmbeddedAssets::SKIN_MOBILE;
        screen.host().stage().addChild(std::make_shared<game::MenuButtons>(screen.assets(), false, true));
        if (newGame) {
            screen.host().stage().addChild(std::make_shared<game::NewGameDialog>(screen.assets(), *settings));
        } else {
            screen.host().stage().addChild(std::make_shared<game::NetworkErrorDialog>(screen.assets(), *settings));
        }
        screen.advanceTo(1000);
        screen.shoot(folder / (newGame ? "dialog-new-game.png" : "dialog-network-error.png"));
    }
}

void splashShots(Size size, const std::filesystem::path& folder) {
    Screen screen(size);
    screen.addBackground(0);
    screen.host().stage().addChild(std::make_shared<game::MenuButtons>(screen.assets(), false, false));
    auto splash = std::make_shared<game::MarlowickSplash>();
    zorvi::util::Screen::fitToScreenSize(*splash, true);
    screen.host().stage().addChild(splash);
    // Splash frames are counted from here, because the clock may already have moved while the
    // screen was being prepared.
    const double made = screen.host().time().scheduler().frameCount();
    for (const int frame : {1, 20, 50, 75, 110, 200, 235, 250, 270, 285}) {
        // The splash stands still on its waiting frame until it is touched. The shot for 235 is
        // therefore taken first, and the tap comes on the way to 250. By 270 the splash has left
        // the waiting frame, so it is not tapped again.
        if (frame > game::MarlowickSplash::WAITS_FOR_TOUCH && splash->currentFrame() == game::MarlowickSplash::WAITS_FOR_TOUCH) {
            screen.host().tap(5, 5);
        }
        // Frame 1 is the one showing when the splash is made, hence the minus one. With made at 0,
        // frame 20 is due at 19 * 1000 / 30, about 633 ms. Since made is a double, the division
        // keeps its fraction.
        screen.advanceTo((made + frame - 1) * 1000 / 30);
        char name[32];
        // The name carries the frame the splash really shows, not the one asked for, so a timing
        // slip is visible in the file names. Padding to three digits keeps the files in order.
        std::snprintf(name, sizeof name, "splash-%03d.png", splash->currentFrame());
        screen.shoot(folder / name);
    }
}

void endingShot(Size size, const std::filesystem::path& folder) {
    // Declared before the screen and the downloads, so it is destroyed after them and can answer
    // for as long as they exist.
    runtime::testing::LocalHttpServer server;
    server.answer("/promoted-games.xml", Answer::ok("<games>"
                                                    "<Game><Image>" + server.address("/first.png") + "</Image><URL>https://store.example/first</URL></Game>"
                                                    "<Game><Image>" + server.address("/second.png") + "</Image><URL>https://store.example/second</URL></Game>"
                                                    "<Game><Image>" + server.address("/third.png") + "</Image><URL>https://store.example/third</URL></Game>"
                                                    "</games>"));
    server.answer("/first.png", Answer::ok(iconPng(0xD64541)));
    server.answer("/second.png", Answer::notFound());
    server.answer("/third.png", Answer::ok(iconPng(0x25B7A8)));
    // Has to be set before GOOGLE_PLAY_ICONS_LINK is called below, so that the feed is fetched
    // from the local server.
    setenv(game::Sponsor::BASE_ADDRESS_VARIABLE, server.address("").c_str(), 1);

    Screen screen(size);
    runtime::DownloadService downloads(screen.host().time().scheduler());
    auto ending = screen.host().stage().addChild(std::make_shared<game::EndingScreen>(screen.assets(), game::Sponsor::GOOGLE_PLAY_ICONS_LINK()));
    // The limit is in real time, because the downloads run over real connections while the host's
    // clock moves only when advanced. When it runs out, the picture is taken with whatever has
    // arrived.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Two icons are expected, as the second of the three fails. Waiting for running downloads as
    // well makes sure that failure has been dealt with before the shot.
    while ((!ending->iconRow() || ending->iconRow()->numChildren() < 2 || downloads.runningCount() > 0) &&
           std::chrono::steady_clock::now() < end) {
        // Each round gives the program 10 ms of its own clock, then sleeps briefly so the
        // transfers can progress.
        screen.host().advance(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    screen.host().advance(1500);
    screen.shoot(folder / "ending-two-icons.png");
}

// Splits at the first small x, so 1280x800 gives 1280 and 800. Text that is not a number reads as
// 0 and is refused by the final check, while characters after the digits are ignored. The size may
// be partly changed even when the result is false, so the caller must not go on with it.
bool parseSize(const std::string& text, Size& size) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    size.width = std::atoi(text.substr(0, x).c_str());
    size.height = std::atoi(text.substr(x + 1).c_str());
    return size.width > 0 && size.height > 0;
}

}  // namespace

// Returns 0 on success or after help, 1 when a shot fails with a runtime error and 2 for wrong
// arguments.
int main(int argc, char** argv) {
    const std::string usage =
        "usage: shellshots [--size WIDTHxHEIGHT] <output folder>\n"
        "Writes the menu (promotion tile at 392 and 785 ms, the buttons with and without Continue and in the web\n"
        "layout), the two menu dialogs, the sponsor splash at a few frames and the ending screen with two icons,\n"
        "then the program's own screens from its start (program-*.png), at 1280x800 unless sized.\n";
    Size size;
    std::filesystem::path folder;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--help" || argument == "-h") {
            std::cout << usage;
            return 0;
        }
        // A missing or bad size fails this test and, as it starts with a dash, ends in the usage
        // message. On success the extra step skips the value, which would otherwise be taken for
        // the folder.
        if (argument == "--size" && index + 1 < argc && parseSize(argv[index + 1], size)) {
            ++index;
        } else if (argument[0] != '-' && folder.empty()) {
            folder = argument;
        } else {
            std::cerr << usage;
            return 2;
        }
    }
    // Also catches an empty argument, which the loop accepts as a folder name.
    if (folder.empty()) {
        std::cerr << usage;
        return 2;
    }
    std::filesystem::create_directories(folder);
    try {
        menuShots(size, folder);
        dialogShots(size, folder);
        splashShots(size, folder);
        endingShot(size, folder);
        shellshots::programShots(size.width, size.height, folder);
    } catch (const runtime::Error& error) {
        std::cerr << "shellshots: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
