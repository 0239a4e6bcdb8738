// The in-game icon bar on the fixture game: the shell's handlers by icon name, reached by taps on the
// icons; the web bar's audio switch; a bar without the named icon.
#include "zorvi/gameplay/InGameMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Trace.h"
#include "runtime/sound/SoundPlayer.h"
#include "support/game/FixtureGame.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/web/InGameMenuWebView.h"

namespace zorvi::gameplay {
namespace {

using fixture::FixtureGame;

// Dereferences the menu unchecked, so the fixture needs a game that has one. The reference is good
// only as long as that game's menu lives.
InGameMenu& menuOf(FixtureGame& fixture) { return *fixture.game()->inGameMenu(); }

// A second handler for the same icon joins the first instead of replacing it, and they run in the
// order they were attached.
TEST(InGameMenuTest, EveryHandlerAttachedToAnIconHearsATapOnIt) {
    FixtureGame fixture;
    fixture.startNewGame();
    InGameMenu& menu = menuOf(fixture);
    const view::base::InGameMenuViewPtr bar = menu.view();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(fixture.game()->view()->menuContainer()->getChildAt(0), bar);

    std::vector<std::string> heard;
    menu.setTouchHandler(InGameMenu::HINTS_ICON, [&heard](runtime::MouseEvent& event) {
        // Logging the event's type also shows that the tap arrives as a "click".
        heard.push_back("hints first " + event.type());
    });
    menu.setTouchHandler(InGameMenu::HINTS_ICON, [&heard](runtime::MouseEvent&) { heard.push_back("hints second"); });
    menu.setTouchHandler(InGameMenu::MORE_GAMES_ICON, [&heard](runtime::MouseEvent&) { heard.push_back("more games"); });

    fixture.tap(*bar->hintsIcon());
    EXPECT_EQ(heard, (std::vector<std::string>{"hints first click", "hints second"}));
    // Emptied so that the next comparison proves the hints handlers stay silent when the other
    // icon is tapped.
    heard.clear();
    fixture.tap(*bar->moreGamesIcon());
    EXPECT_EQ(heard, std::vector<std::string>{"more games"});
}

// The two icons work as one switch: one is visible at a time, and tapping it mutes or unmutes the
// player and shows the other.
TEST(InGameMenuTest, OnTheWebTheAudioIconsSwitchAllSoundOffAndOn) {
    FixtureGame fixture(GameSettings::PLATFORM_WEB);
    fixture.startNewGame();
    // The audio icons are reached through the web bar's own type. The assertion after the cast
    // stops the test before a bar of another type would be dereferenced as null.
    auto bar = std::dynamic_pointer_cast<view::web::InGameMenuWebView>(menuOf(fixture).view());
    ASSERT_NE(bar, nullptr);
    const runtime::SoundPlayer& sound = runtime::SoundPlayer::current();
    EXPECT_TRUE(bar->audioOnIcon()->visible());
    EXPECT_FALSE(bar->audioOffIcon()->visible());

    fixture.tap(*bar->audioOnIcon());
    EXPECT_FALSE(bar->audioOnIcon()->visible());
    EXPECT_TRUE(bar->audioOffIcon()->visible());
    EXPECT_TRUE(sound.isMuted());

    // The tap has to go to the other icon now, since the first one is hidden.
    fixture.tap(*bar->audioOffIcon());
    EXPECT_TRUE(bar->audioOnIcon()->visible());
    EXPECT_FALSE(bar->audioOffIcon()->visible());
    EXPECT_FALSE(sound.isMuted());
}

TEST(InGameMenuTest, TheTelevisionsBarHasNoIconsAndAHandlerForOneIsOnlyATraceWarning) {
    FixtureGame fixture(GameSettings::PLATFORM_TV);
    fixture.startNewGame();
    const view::base::InGameMenuViewPtr bar = menuOf(fixture).view();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->numChildren(), 0);
    // Capturing starts after the game is up, so the exact comparison below covers just the lines
    // traced by the two calls that follow.
    runtime::Trace::Capture trace;
    // With no icon to attach to, the handler must never run; if it does, it fails the test itself.
    menuOf(fixture).setTouchHandler(InGameMenu::HINTS_ICON, [](runtime::MouseEvent&) { ADD_FAILURE() << "called"; });
    menuOf(fixture).setTouchHandler(InGameMenu::MORE_GAMES_ICON, [](runtime::MouseEvent&) { ADD_FAILURE() << "called"; });
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{
                                 "The icon bar has no icon \"hintsIcon\" to attach a touch handler to.",
                                 "The icon bar has no icon \"moreGamesIcon\" to attach a touch handler to."}));
}

}  // namespace
}  // namespace zorvi::gameplay
