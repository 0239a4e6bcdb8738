/*
 * Plays the whole program headless through scripted scenarios and writes a PNG at chosen moments.
 * A scenario builds a MenuFlow from the screen options that Shots holds, starts it, moves its
 * clock or taps its way to a screen, then passes it to Shots::shoot, which saves the picture and
 * prints its path. The scenarios run one after another and share only the Shots object and
 * whatever the process or the local store keeps between them. That is why the page scenario sets
 * its server address before making its flow and removes it at the end.
 */
#include "ProgramShots.h"

#include <iostream>
#include <string>

#include "game/MarlowickSplash.h"
#include "game/SharedSettings.h"
#include "game/Sponsor.h"
#include "game/MenuFlow.h"
#include "runtime/data/LocalStore.h"
#include "runtime/display/Stage.h"
#include "runtime/web/HeadlessWebPage.h"
#include "support/LocalHttpServer.h"
#include "zorvi/gameplay/InGameMenu.h"
#include "zorvi/gameplay/Save.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/view/base/InGameMenuView.h"

namespace shellshots {

namespace {

using game::testing::MenuFlow;
using Answer = runtime::testing::LocalHttpServer::Answer;

class Shots {
public:
    Shots(int width, int height, std::filesystem::path folder) : width_(width), height_(height), folder_(std::move(folder)) {}

    // Most scenarios keep the debugger default, which brings them to the menu without the splash;
    // the splash shots pass false.
    MenuFlow::Options options(bool debugger = true) const {
        MenuFlow::Options options;
        options.screen = {width_, height_, 160};
        options.debugger = debugger;
        options.gameScripts = true;
        return options;
    }

    void shoot(MenuFlow& flow, const std::string& name) {
        const auto file = folder_ / (name + ".png");
        flow.host().screenshot(file.string());
        std::cout << file.string() << "\n";
    }

private:
    int width_;
    int height_;
    std::filesystem::path folder_;
};

// Relies on the open dialog being the last child of the menu and on its child 3 holding the
// buttons, counted from 0. The casts are unchecked, so call this only while a dialog is on top.
void tapDialogButton(MenuFlow& flow, int button) {
    const auto& menu = flow.menu();
    const auto& dialog = static_cast<const runtime::DisplayObjectContainer&>(*menu.getChildAt(menu.numChildren() - 1));
    flow.tap(*static_cast<const runtime::DisplayObjectContainer&>(*dialog.getChildAt(3)).getChildAt(button));
}

void splashShots(Shots& shots) {
    {
        MenuFlow flow(shots.options());
        flow.start();
        flow.advance(1000);
        shots.shoot(flow, "program-debugger-menu");
    }
    {
        MenuFlow flow(shots.options(false));
        flow.start();
        // Frame 235 comes after about 7.8 seconds at 30 frames a second, so 20 seconds is well
        // past it and shows that the splash stays there.
        flow.advance(20000);
        shots.shoot(flow, "program-splash-waiting-235");
    }
    {
        MenuFlow flow(shots.options(false));
        flow.start();
        flow.advance(2000);
        flow.tap(*flow.menu().splash()->marlowick());
        flow.advance(100);
        shots.shoot(flow, "program-splash-logo-skipped");
    }
}

void saveShots(Shots& shots) {
    MenuFlow flow(shots.options());
    flow.start();
    flow.startNewGame();
    shots.shoot(flow, "program-new-game-first-scene");
    // The move comes before the save and the restart, so that the game continued below has gone
    // beyond its first scene.
    flow.game()->sceneNavigator()->moveToScene("Scene6", false);
    flow.save();
    flow.restart();
    flow.advance(1000);
    shots.shoot(flow, "program-menu-continue");
    flow.tapButton("ButtonPlay");
    flow.advance(100);
    shots.shoot(flow, "program-new-game-question");
    // The question has to be answered before Continue, on the menu beneath it, is tapped.
    tapDialogButton(flow, 0);
    flow.tapButton("ButtonContinue");
    flow.advance(1000);
    shots.shoot(flow, "program-continue");

    // Replaces the save with 16 bytes of plain text but stores the current game version beside it,
    // so the version matches and only the save's content is wrong.
    auto store = runtime::LocalStore::open(game::SharedSettings::SAVE_LOCATION);
    const std::string broken = "not a saved game";
    store->set("save", std::make_shared<runtime::ByteArray>(std::vector<std::uint8_t>(broken.begin(), broken.end())));
    store->set("version", zorvi::gameplay::Save::getGameVersion());
    store->flush();
    flow.restart();
    flow.tapButton("ButtonContinue");
    flow.advance(100);
    shots.shoot(flow, "program-unreadable-save");
}

void pageShots(Shots& shots) {
    runtime::testing::LocalHttpServer server;
    // Both addresses answer 404, so the page fails whichever of the two is asked for.
    server.answer("/more-games/phone", Answer::page(404, "404 Not Found"));
    server.answer("/more-games/tablet", Answer::page(404, "404 Not Found"));
    setenv(game::Sponsor::BASE_ADDRESS_VARIABLE, server.address("").c_str(), 1);
    MenuFlow flow(shots.options());
    flow.start();
    flow.tapButton("ButtonMoreGames");
    flow.waitUntil([&] { return flow.host().webViews().pages().empty(); });
    flow.advance(100);
    shots.shoot(flow, "program-more-games-failed");
    tapDialogButton(flow, 0);
    flow.startNewGame();
    flow.tap(*flow.game()->inGameMenu()->view()->icon(zorvi::gameplay::InGameMenu::HINTS_ICON));
    // The check for an empty list comes first, because there is no page 0 to ask until one has
    // been opened.
    flow.waitUntil([&] { return !flow.host().webViews().pages().empty() && flow.host().webViews().pages()[0]->isShown(); });
    flow.advance(100);
    shots.shoot(flow, "program-walkthrough-frame");
    // The variable belongs to the whole process, and the server it names ends with this function.
    unsetenv(game::Sponsor::BASE_ADDRESS_VARIABLE);
}

void advertAndEndingShots(Shots& shots) {
    {
        MenuFlow::Options options = shots.options();
        options.gameScripts = false;
        MenuFlow flow(options);
        flow.start(MenuFlow::walkingScripts());
        flow.startNewGame();
        // The advert has to be loaded before the walk, or the 27th move could come with nothing
        // ready to show.
        flow.advanceUntil([&] { return flow.host().adverts().isInterstitialReady(); });
        flow.walk(27);
        flow.advance(100);
        shots.shoot(flow, "program-advert-after-27-moves");
    }
    {
        MenuFlow::Options options = shots.options();
        options.gameScripts = false;
        MenuFlow flow(options);
        flow.start(MenuFlow::endingScripts());
        flow.startNewGame();
        flow.tapChild("prison");
        // The menu's buttons being gone is the sign that the ending has taken over; the clock then
        // runs another 1.5 seconds before the shot.
        flow.advanceUntil([&] { return flow.menu().buttons() == nullptr; });
        flow.advance(1500);
        shots.shoot(flow, "program-ending");
    }
}

}  // namespace

void programShots(int width, int height, const std::filesystem::path& folder) {
    Shots shots(width, height, folder);
    splashShots(shots);
    saveShots(shots);
    pageShots(shots);
    advertAndEndingShots(shots);
}

}  // namespace shellshots
