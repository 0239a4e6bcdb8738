// The menu's column of buttons: which buttons there are, their order and alignment at the bottom right, and
// the ids their touches announce; the web layout's store badges.
#include "game/MenuButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShellTestHost.h"
#include "game/MenuEvent.h"
#include "game/Sponsor.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

// min(1280 / 640, 800 / 480)
constexpr double RATIO = 800.0 / 480;

// Fixture whose touched list gathers the ids from all the columns a test makes, in the order they
// arrive, so a test that makes several columns or taps twice has to clear it in between.
class MenuButtonsTest : public ::testing::Test {
protected:
    // Puts a new column on the stage and leaves earlier ones there; a test that measures or taps
    // several in turn removes each one itself.
    std::shared_ptr<MenuButtons> makeButtons(bool isWeb, bool hasGameSave) {
        auto buttons = shell.stage().addChild(std::make_shared<MenuButtons>(shell.assets(), isWeb, hasGameSave));
        buttons->on<MenuEvent>(MenuEvent::BUTTON_TOUCHED, [this](MenuEvent& event) { touched.push_back(event.button); });
        return buttons;
    }

    // The pictures' classes from the top of the screen down.
    static Names topToBottom(const runtime::DisplayObjectContainer& column) {
        std::vector<runtime::DisplayObjectPtr> buttons;
        for (int index = 0; index < column.numChildren(); ++index) buttons.push_back(column.getChildAt(index));
        // Child order is not screen order: with a save, Play is child 0 although Continue stands
        // above it. Sorting by y, which grows downwards, gives the order the player sees.
        std::ranges::sort(buttons, [](const auto& a, const auto& b) { return a->y() < b->y(); });
        Names classes;
        for (const auto& button : buttons) classes.push_back(button->className());
        return classes;
    }

    // The column is the last child in both layouts, because the web layout puts its badges before
    // it. The cast is unchecked, and the reference lives only as long as the buttons do.
    static const runtime::DisplayObjectContainer& column(const MenuButtons& buttons) {
        return static_cast<const runtime::DisplayObjectContainer&>(*buttons.getChildAt(buttons.numChildren() - 1));
    }

    testing::ShellTestHost shell;
    Names touched;
};

TEST_F(MenuButtonsTest, ContinueStandsAbovePlayOnlyOverASave) {
    const auto withoutSave = makeButtons(false, false);
    EXPECT_EQ(topToBottom(column(*withoutSave)), (Names{"ButtonPlay", "ButtonMoreGames", "ButtonMarlowick"}));
    const auto withSave = makeButtons(false, true);
    EXPECT_EQ(topToBottom(column(*withSave)), (Names{"ButtonContinue", "ButtonPlay", "ButtonMoreGames", "ButtonMarlowick"}));
}

TEST_F(MenuButtonsTest, TheColumnEndsFlushRightAtTheBottomRightMargin) {
    for (const bool hasGameSave : {false, true}) {
        const auto buttons = makeButtons(false, hasGameSave);
        const auto& buttonColumn = column(*buttons);
        const runtime::Rectangle shown = shell.onStage(buttonColumn);
        // With RATIO at 5/3 the margin of 40 becomes 66.67 pixels, so the column ends at x =
        // 1213.33 and y = 733.33.
        EXPECT_NEAR(shown.right(), 1280 - 40 * RATIO, 1e-6);
        EXPECT_NEAR(shown.bottom(), 800 - 40 * RATIO, 1e-6);
        EXPECT_NEAR(buttonColumn.scaleX(), 0.7 * RATIO, 1e-12);
        for (int index = 0; index < buttonColumn.numChildren(); ++index) {
            const auto& button = *buttonColumn.getChildAt(index);
            // The buttons are compared by their right edges on the stage, so pictures of different
            // widths must still line up at the right.
            EXPECT_NEAR(shell.onStage(button).right(), shown.right(), 1e-6) << button.className();
            EXPECT_TRUE(static_cast<const runtime::InteractiveObject&>(button).showsHandCursor()) << button.className();
        }
        shell.stage().removeChild(buttons);
    }
}

TEST_F(MenuButtonsTest, EachButtonAnnouncesItsIdWhenReleased) {
    const auto buttons = makeButtons(false, true);
    const auto& buttonColumn = column(*buttons);
    // The outer loop goes down the screen and the inner one finds the child with that picture, so
    // the ids are expected in screen order, not child order.
    for (const std::string& picture : topToBottom(buttonColumn)) {
        for (int index = 0; index < buttonColumn.numChildren(); ++index) {
            if (buttonColumn.getChildAt(index)->className() == picture) shell.tapOn(*buttonColumn.getChildAt(index));
        }
    }
    EXPECT_EQ(touched, (Names{MenuButtons::BUTTON_CONTINUE, MenuButtons::BUTTON_NEW_GAME, MenuButtons::BUTTON_MORE_GAMES,
                              MenuButtons::BUTTON_MARLOWICK}));
    // The literal ids are checked as well, because the constants alone would still match if their
    // values were changed.
    EXPECT_EQ(touched, (Names{"continue", "newGame", "moreGames", "marlowick"}));

    // A press that began elsewhere and ends on a button is a release on it, as the menu expects.
    touched.clear();
    // Child 0 is Play, hence the expected "newGame".
    const runtime::Rectangle play = shell.onStage(*buttonColumn.getChildAt(0));
    shell.host().pointerDown(10, 10);
    shell.host().pointerMove(play.x + play.width / 2, play.y + play.height / 2);
    shell.host().pointerUp(play.x + play.width / 2, play.y + play.height / 2);
    EXPECT_EQ(touched, Names{"newGame"});
}

TEST_F(MenuButtonsTest, TheWebLayoutSetsStoreBadgesBelowTheColumnInPlaceOfTheSponsorsButton) {
    const auto buttons = makeButtons(true, false);
    ASSERT_EQ(buttons->numChildren(), 2);
    const auto& badges = static_cast<const runtime::DisplayObjectContainer&>(*buttons->getChildAt(0));
    const auto& buttonColumn = column(*buttons);
    EXPECT_EQ(topToBottom(buttonColumn), (Names{"ButtonPlay", "ButtonMoreGames"}));

    const runtime::Rectangle row = shell.onStage(badges);
    // The margin of 25 scales to 41.67 pixels, so the row ends at x = 1238.33 and y = 758.33.
    EXPECT_NEAR(row.right(), 1280 - 25 * RATIO, 1e-6);
    EXPECT_NEAR(row.bottom(), 800 - 25 * RATIO, 1e-6);
    // badges.y() is a coordinate in the parent, so comparing it with a stage position holds only
    // while the MenuButtons object sits unscaled at the stage's origin.
    EXPECT_NEAR(shell.onStage(buttonColumn).bottom(), badges.y() - 25 * RATIO, 1e-6);

    ASSERT_EQ(badges.numChildren(), 2);
    shell.tapOn(*badges.getChildAt(0));
    shell.tapOn(*badges.getChildAt(1));
    EXPECT_EQ(shell.host().browser().opened(), (Names{Sponsor::WEB_APP_STORE_LINK(), Sponsor::WEB_GOOGLE_PLAY_LINK()}));
    // The badges open their links themselves and announce no id.
    EXPECT_TRUE(touched.empty());
}

}  // namespace
}  // namespace game
