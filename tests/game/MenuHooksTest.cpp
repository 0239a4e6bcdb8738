// What the menu attaches to a running game, as a player meets it: the hints icon (saved first, then the
// walkthrough page), the more-games pages from the menu and the game for tablets and phones, pages that
// fail, store links, the advert every 27 scene moves, and the end of the game, also by the game's own shaft.
#include "game/Menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuFlow.h"
#include "ScopedSponsorBase.h"
#include "Tavik/ManagedObjectContext.h"
#include "game/EndingScreen.h"
#include "game/NetworkErrorDialog.h"
#include "game/SharedSettings.h"
#include "game/Sponsor.h"
#include "game/WalkthroughPage.h"
#include "runtime/data/LocalStore.h"
#include "runtime/display/Stage.h"
#include "runtime/sound/SoundPlayer.h"
#include "runtime/web/HeadlessWebPage.h"
#include "support/LocalHttpServer.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/gameplay/InGameMenu.h"
#include "zorvi/gameplay/Save.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/util/StageWebView.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/InGameMenuView.h"
#include "zorvi/view/base/SceneNavigatorView.h"

namespace game {
namespace {

using Answer = runtime::testing::LocalHttpServer::Answer;
using testing::MenuFlow;
using zorvi::gameplay::Save;

const std::string& SAVE = SharedSettings::SAVE_LOCATION;
constexpr MenuFlow::Options TABLET{.screen = {1024, 768, 132}};

template <class Shown>
std::size_t countOf(const runtime::DisplayObjectContainer& container) {
    std::size_t count = 0;
    for (int index = 0; index < container.numChildren(); ++index) {
        if (std::dynamic_pointer_cast<Shown>(container.getChildAt(index))) ++count;
    }
    return count;
}

const runtime::DisplayObject& icon(MenuFlow& flow, const std::string& name) {
    return *flow.game()->inGameMenu()->view()->icon(name);
}

const std::vector<runtime::HeadlessWebPage*>& pages(MenuFlow& flow) { return flow.host().webViews().pages(); }

// The exit button of the page shown last: the top of the display surface.
const runtime::DisplayObject& exitButton(MenuFlow& flow) { return *flow.stage().getChildAt(flow.stage().numChildren() - 1); }

TEST(MenuHooksTest, TheHintsIconSavesAndThenShowsTheWalkthroughWithItsExitButtonInTheCorner) {
    MenuFlow flow;
    flow.start();
    flow.startNewGame();
    ASSERT_FALSE(Save::hasGameSave(SAVE));
    flow.tap(icon(flow, zorvi::gameplay::InGameMenu::HINTS_ICON));
    EXPECT_TRUE(Save::hasGameSave(SAVE));
    ASSERT_EQ(pages(flow).size(), 1u);
    EXPECT_EQ(pages(flow)[0]->address(), WalkthroughPage::address());

    // A second tap while the page loads saves again but opens no second page.
    Save::deleteGameSave(SAVE);
    ASSERT_TRUE(pages(flow)[0]->isLoading());
    flow.tap(icon(flow, zorvi::gameplay::InGameMenu::HINTS_ICON));
    EXPECT_TRUE(Save::hasGameSave(SAVE));
    EXPECT_EQ(pages(flow).size(), 1u);

    ASSERT_TRUE(flow.waitUntil([&] { return pages(flow)[0]->isShown(); }));
    const runtime::Rectangle exit = exitButton(flow).getBounds(&flow.stage());
    EXPECT_NEAR(exit.right(), 1280 - zorvi::util::StageWebView::EXIT_BUTTON_MARGINS, 1e-6);
    EXPECT_NEAR(exit.y, zorvi::util::StageWebView::EXIT_BUTTON_MARGINS, 1e-6);
    EXPECT_NEAR(pages(flow)[0]->viewport()->width, exit.x, 1e-6);
    flow.tap(exitButton(flow));
    EXPECT_TRUE(pages(flow).empty());
    EXPECT_EQ(countOf<NetworkErrorDialog>(flow.menu()), 0u);
}

TEST(MenuHooksTest, AMoreGamesPageThatFailsNeverShowsAndTheNetworkErrorIsSaid) {
    runtime::testing::LocalHttpServer server;
    server.answer("/more-games/tablet", Answer::page(404, "404 Not Found"));
    server.answer("/more-games/phone", Answer::page(503, "503 Service Unavailable"));
    const testing::ScopedSponsorBase sponsor(server.address(""));
    struct Case {
        const char* name;
        MenuFlow::Options options;
        const char* path;
        bool inGame;
    };
    for (const Case& c : {Case{"tablet menu", TABLET, "/more-games/tablet", false},
                          Case{"tablet game", TABLET, "/more-games/tablet", true}, Case{"phone menu", {}, "/more-games/phone", false},
                          Case{"phone game", {}, "/more-games/phone", true}}) {
        SCOPED_TRACE(c.name);
        MenuFlow flow(c.options);
        flow.start();
        if (c.inGame) {
            flow.startNewGame();
            flow.tap(icon(flow, zorvi::gameplay::InGameMenu::MORE_GAMES_ICON));
        } else {
            flow.tapButton("ButtonMoreGames");
        }
        ASSERT_EQ(pages(flow).size(), 1u);
        EXPECT_EQ(pages(flow)[0]->address(), server.address(c.path));
        const auto* page = pages(flow)[0];
        bool everShown = false;
        ASSERT_TRUE(flow.waitUntil([&] {
            if (!pages(flow).empty()) everShown = everShown || page->isShown();
            return countOf<NetworkErrorDialog>(flow.menu()) == 1;
        }));
        EXPECT_FALSE(everShown);
        EXPECT_TRUE(pages(flow).empty());
        // The dialog lies above the game; closing it gives the game back.
        if (c.inGame) {
            EXPECT_GT(flow.menu().numChildren() - 1, flow.menu().getChildIndex(flow.game()->view()));
        }
    }
}

TEST(MenuHooksTest, AStoreLinkGoesToTheSystemBrowserAndThePageReturnsToItsFirstAddress) {
    runtime::testing::LocalHttpServer server;
    server.answer("/more-games/phone", Answer::page(200, "More games"));
    const testing::ScopedSponsorBase sponsor(server.address(""));
    MenuFlow flow;
    flow.start();
    flow.tapButton("ButtonMoreGames");
    ASSERT_EQ(pages(flow).size(), 1u);
    auto* page = pages(flow)[0];
    ASSERT_TRUE(flow.waitUntil([&] { return page->isShown(); }));
    const std::string store = "https://play.google.com/store/apps/details?id=lumenfold";
    page->followLink(store);
    ASSERT_TRUE(flow.waitUntil([&] { return !flow.host().browser().opened().empty() && !page->isLoading(); }));
    EXPECT_EQ(flow.host().browser().opened(), std::vector<std::string>{store});
    EXPECT_EQ(page->address(), server.address("/more-games/phone"));
    EXPECT_TRUE(page->isShown());
    EXPECT_EQ(countOf<NetworkErrorDialog>(flow.menu()), 0u);
}

TEST(MenuHooksTest, The27thCountedMoveShowsAReadyAdvertWithSoundMutedAndWithoutOneThe28thTriesAgain) {
    MenuFlow flow;
    flow.start(MenuFlow::walkingScripts());
    flow.startNewGame();
    auto& adverts = flow.host().adverts();
    ASSERT_TRUE(flow.advanceUntil([&] { return adverts.isInterstitialReady(); }));
    // The first scene of the game was announced before the hooks, and does not count.
    EXPECT_EQ(flow.menu().sceneMovements(), 0);
    flow.walk(26);
    EXPECT_EQ(flow.menu().sceneMovements(), 26);
    EXPECT_FALSE(adverts.isShowing());
    flow.walk(1);
    EXPECT_TRUE(adverts.isShowing());
    EXPECT_EQ(flow.menu().sceneMovements(), 0);
    flow.advance(100);
    EXPECT_TRUE(runtime::SoundPlayer::current().isMuted());

    // Closed: the sound comes back and the next advert loads, ready half a second later.
    flow.tap(*adverts.shownScreen()->closeButton());
    flow.advance(100);
    EXPECT_FALSE(adverts.isShowing());
    EXPECT_FALSE(runtime::SoundPlayer::current().isMuted());
    ASSERT_FALSE(adverts.isInterstitialReady());
    flow.walk(27);
    EXPECT_FALSE(adverts.isShowing());
    EXPECT_EQ(flow.menu().sceneMovements(), 27);
    flow.advance(runtime::AdvertService::LOAD_TIME_MS);
    ASSERT_TRUE(adverts.isInterstitialReady());
    flow.walk(1);
    EXPECT_TRUE(adverts.isShowing());
    EXPECT_EQ(flow.menu().sceneMovements(), 0);
}

TEST(MenuHooksTest, AfterTheOutroTheGameGoesOnTheNextTickAndTheEndingScreenStaysWithoutTheButtons) {
    MenuFlow flow;
    flow.start(MenuFlow::endingScripts());
    flow.startNewGame();
    flow.save();
    const auto context = flow.menu().context();
    std::weak_ptr<zorvi::model::Game> game = flow.game();
    const auto id = flow.game()->contextId();

    // The outro ends inside the animation manager's own call, which runs the script and the game's end;
    // whatever listens after the script still finds the game, and the manager, alive.
    flow.tapChild("prison");
    bool keptThroughTheEnd = false;
    flow.game()->animationManager()->addEventListener(zorvi::gameplay::AnimationManager::COMPLETE,
                                                      [&](runtime::Event&) { keptThroughTheEnd = !game.expired(); });
    ASSERT_TRUE(flow.advanceUntil([&] { return flow.menu().buttons() == nullptr; }));
    EXPECT_TRUE(keptThroughTheEnd);
    EXPECT_EQ(flow.menu().game(), nullptr);
    EXPECT_EQ(context->getManagedObjectById(id), nullptr);
    EXPECT_EQ(countOf<EndingScreen>(flow.menu()), 1u);
    EXPECT_EQ(flow.menu().numChildren(), 2);
    EXPECT_FALSE(Save::hasGameSave(SAVE));
    flow.advance(100);
    EXPECT_TRUE(game.expired());

    // The next run has no Continue.
    flow.restart();
    EXPECT_EQ(flow.button("ButtonContinue"), nullptr);
}

// The game's own end: the hub's open shaft plays the outro, the game removes itself, and the menu lets
// it go with every script bound to it and shows the ending screen.
TEST(MenuHooksTest, TheGamesOwnShaftEndsItAndTheMenuLetsTheWholeGameGo) {
    MenuFlow flow({.gameScripts = true});
    flow.start();
    flow.startNewGame();
    std::weak_ptr<zorvi::model::Game> game = flow.game();
    // Set-up: at the hub with the four lamps lit, as the rooms' puzzles leave it.
    const auto& navigator = *flow.game()->sceneNavigator();
    flow.game()->sceneNavigator()->moveToScene("Scene6", false);
    for (int lamp = 1; lamp <= 4; ++lamp) {
        navigator.sceneByName("Scene6")->objectByName("lamp" + std::to_string(lamp))->visible(true);
    }
    flow.tapChild("storage");
    flow.advance(1000);
    flow.tap(*navigator.view()->backButton());
    flow.advance(1000);
    flow.tapChild("shaftOpened");

    ASSERT_TRUE(flow.advanceUntil([&] { return flow.menu().buttons() == nullptr; }));
    EXPECT_EQ(countOf<EndingScreen>(flow.menu()), 1u);
    EXPECT_FALSE(Save::hasGameSave(SAVE));
    flow.advance(100);
    EXPECT_TRUE(game.expired());
}

}  // namespace
}  // namespace game
