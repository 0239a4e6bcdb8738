// The game view's layers, the icon bar and the navigator's back button.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/display/Sprite.h"
#include "zorvi/view/FlavourScreen.h"
#include "zorvi/view/GameViews.h"
#include "zorvi/view/InGameMenuViews.h"
#include "zorvi/view/SceneNavigatorViews.h"

namespace zorvi::view {
namespace {

TEST(ChromeViewsTest, TheLayersStackInTheirFixedOrderOverABlackBackdropWhicheverAreSet) {
    FlavourScreen screen(TABLET);
    auto game = std::make_shared<tablet::GameTabletView>();
    const auto backdrop = game->getChildAt(0);
    // The view takes its size from the screen metrics that FlavourScreen has set up, before it is
    // on the stage, so the screen has to be built first.
    EXPECT_NEAR(backdrop->width(), 1024, 1e-9);
    EXPECT_NEAR(backdrop->height(), 768, 1e-9);
    screen.host.stage().addChild(game);
    EXPECT_EQ(screen.host.pixel(1000, 700), 0xFF000000u);

    auto layer = [] { return std::make_shared<runtime::Sprite>(); };
    auto highlights = layer(), dialog = layer(), scene = layer();
    // Set from the top layer down, so the order checked below cannot come from the order of the
    // calls.
    game->setHighlightsContainer(highlights);
    game->setDialogContainer(dialog);
    game->setSceneContainer(scene);
    std::vector<runtime::DisplayObjectPtr> expected{backdrop, scene, dialog, highlights};
    // Reads the stack from the bottom up, child 0 first.
    auto children = [&] {
        std::vector<runtime::DisplayObjectPtr> shown;
        for (int i = 0; i < game->numChildren(); ++i) shown.push_back(game->getChildAt(i));
        return shown;
    };
    EXPECT_EQ(children(), expected);

    // A layer set again takes the old one's place; what it held stays with it.
    auto cutScene = std::make_shared<runtime::Sprite>();
    auto secondDialog = layer();
    secondDialog->addChild(cutScene);
    game->setDialogContainer(secondDialog);
    EXPECT_EQ(children(), (std::vector<runtime::DisplayObjectPtr>{backdrop, scene, secondDialog, highlights}));
    // Setting the layer already in place leaves the stack as it was, with no second entry.
    game->setSceneContainer(scene);
    EXPECT_EQ(children(), (std::vector<runtime::DisplayObjectPtr>{backdrop, scene, secondDialog, highlights}));
    EXPECT_EQ(cutScene->parent(), secondDialog.get());
}

TEST(ChromeViewsTest, TheFactorysGameViewStacksAllEightLayers) {
    FlavourScreen screen(PHONE);
    auto game = screen.factory.createGameView();
    EXPECT_EQ(game->skin(), screen.settings->skin);
    const std::vector<runtime::DisplayObjectPtr> bottomToTop{
        game->sceneContainer(), game->descriptionContainer(), game->inventoryContainer(), game->animationContainer(),
        game->dialogContainer(), game->modalContainer(), game->menuContainer(), game->highlightsContainer()};
    // Eight layers and the backdrop, which is child 0; hence the i + 1 below.
    ASSERT_EQ(game->numChildren(), 9);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(game->getChildAt(i + 1), bottomToTop[std::size_t(i)]) << i;
}

TEST(ChromeViewsTest, IconsAndTheBackButtonShowTheHandCursor) {
    FlavourScreen screen(WEB);
    auto bar = std::dynamic_pointer_cast<web::InGameMenuWebView>(screen.factory.createMenuView());
    for (const char* name : {"hintsIcon", "moreGamesIcon", "audioOnIcon", "audioOffIcon"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(bar->icon(name));
        EXPECT_TRUE(bar->icon(name)->showsHandCursor());
    }
    EXPECT_EQ(bar->icon(base::InGameMenuView::HINTS_ICON), bar->hintsIcon());
    // A name without an icon gives null, not an error.
    EXPECT_EQ(bar->icon("exitIcon"), nullptr);
    EXPECT_TRUE(screen.factory.createSceneNavigatorView()->backButton()->showsHandCursor());
}

TEST(ChromeViewsTest, AWebBarWithoutAnAudioIconLeavesItsMoreGamesIconWhereItStands) {
    FlavourScreen screen(WEB);
    // Made by hand, so it has no audio icon to place the other icon by, and needs its skin set
    // here.
    auto bar = std::make_shared<web::InGameMenuWebView>();
    bar->setSkin(screen.settings->skin);
    auto factoryBar = screen.factory.createMenuView();
    auto moreGames = factoryBar->moreGamesIcon();
    // From the origin, any move made by setMoreGamesIcon would show.
    moreGames->setX(0);
    moreGames->setY(0);
    bar->setMoreGamesIcon(moreGames);
    EXPECT_TRUE(bar->contains(moreGames));
    // The web screen is 800 x 600 against a design of 640 x 480: 800 / 640 = 600 / 480 = 1.25.
    EXPECT_NEAR(moreGames->scaleX(), 1.25, 1e-9);
    EXPECT_EQ(moreGames->x(), 0);
    EXPECT_EQ(moreGames->y(), 0);
}

TEST(ChromeViewsTest, TheBackButtonStandsAboveTheInventoryBarOnlyWhereTheBarRunsAlongTheBottom) {
    struct Case {
        const Flavour* flavour;
        double lift;
    };
    // At design size the ratio is 1, so the expected numbers are plain design units. Each pass
    // builds a new FlavourScreen, which sets the screen metrics afresh for its flavour.
    for (const Case& c : {Case{&PHONE_AT_DESIGN_SIZE, 0}, Case{&TV_AT_DESIGN_SIZE, 0}, Case{&TABLET_AT_DESIGN_SIZE, 60},
                          Case{&WEB_AT_DESIGN_SIZE, 60}}) {
        SCOPED_TRACE(c.flavour->platform);
        FlavourScreen screen(*c.flavour);
        auto navigator = screen.factory.createSceneNavigatorView();
        const auto& button = navigator->backButton();
        // The button's bottom edge is measured up from the screen's 480: with a lift of 60 it
        // stands at 420 less the margin, without one at 480 less the margin.
        EXPECT_NEAR(button->y() + button->height(), 480 - c.lift - navigator->backButtonVerticalMargin(), 1e-9);
        EXPECT_EQ(navigator->getChildIndex(button), 1) << "above the scene container";
        EXPECT_EQ(navigator->getChildIndex(navigator->sceneContainer()), 0);
    }
}

}  // namespace
}  // namespace zorvi::view
