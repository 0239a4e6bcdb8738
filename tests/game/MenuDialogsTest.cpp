// The shell's dialogs as the player meets them: the question before a new game and the network error,
// their lines and buttons from the language file, their layout from the skin, and a veil that keeps every
// touch from what lies beneath.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellTestHost.h"
#include "game/NetworkErrorDialog.h"
#include "game/NewGameDialog.h"
#include "game/SharedSettings.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

// Fixture with a menu sprite holding one full-screen child that counts clicks. Dialogs are added
// after that child and so lie above it; a count that stays at 0 shows that the dialog kept the
// touches to itself.
class MenuDialogsTest : public ::testing::Test {
protected:
    MenuDialogsTest() {
        // Skin and platform are set before any dialog exists, since show() hands these settings to
        // the dialog's constructor.
        settings->skinAsset = "SkinMobile";
        settings->platform = zorvi::gameplay::GameSettings::PLATFORM_MOBILE;
        // Whatever lies beneath a dialog: it must never be touched while one is shown.
        beneath->graphics().beginFill(0x336699);
        beneath->graphics().drawRect(0, 0, 1280, 800);
        beneath->graphics().endFill();
        beneath->addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { ++touchesBeneath; });
        menu->addChild(beneath);
        shell.stage().addChild(menu);
    }

    // Makes a dialog of the given type and adds it to the menu as its topmost child.
    template <class Dialog>
    std::shared_ptr<Dialog> show() {
        return menu->addChild(std::make_shared<Dialog>(shell.assets(), *settings));
    }

    // The helpers go by the dialog's child order: 1 is the box, 2 the text and 3 the row of
    // buttons. The casts are unchecked, so a change of that order in MenuDialog has to be followed
    // here.
    static const runtime::TextField& textOf(const MenuDialog& dialog) {
        return static_cast<const runtime::TextField&>(*dialog.getChildAt(2));
    }
    static const runtime::DisplayObjectContainer& buttonsOf(const MenuDialog& dialog) {
        return static_cast<const runtime::DisplayObjectContainer&>(*dialog.getChildAt(3));
    }
    // Each button holds its picture as child 0 and its label as child 1. The labels come out in
    // child order, which the new game test ties to left-to-right order through the buttons' x.
    static Names labelsOf(const MenuDialog& dialog) {
        Names labels;
        const auto& row = buttonsOf(dialog);
        for (int index = 0; index < row.numChildren(); ++index) {
            const auto& button = static_cast<const runtime::DisplayObjectContainer&>(*row.getChildAt(index));
            labels.push_back(static_cast<const runtime::TextField&>(*button.getChildAt(1)).text());
        }
        return labels;
    }
    void tapButton(const MenuDialog& dialog, int index) { shell.tapOn(*buttonsOf(dialog).getChildAt(index)); }

    // Declared first, so it is built before the settings and sprites below and destroyed after
    // them.
    testing::ShellTestHost shell;
    zorvi::gameplay::GameSettingsPtr settings = SharedSettings::getSettings();
    std::shared_ptr<runtime::Sprite> menu = std::make_shared<runtime::Sprite>();
    std::shared_ptr<runtime::Sprite> beneath = std::make_shared<runtime::Sprite>();
    int touchesBeneath = 0;
};

TEST_F(MenuDialogsTest, TheNewGameQuestionAsksWithNoThenYes) {
    const auto dialog = show<NewGameDialog>();
    EXPECT_EQ(textOf(*dialog).text(), "Do you want to start a new game? Progress from the old game will be lost.");
    EXPECT_EQ(labelsOf(*dialog), (Names{"No", "Yes"}));
    const auto& row = buttonsOf(*dialog);
    EXPECT_LT(row.getChildAt(0)->x(), row.getChildAt(1)->x());
    for (int index = 0; index < row.numChildren(); ++index) {
        const auto& button = static_cast<const runtime::DisplayObjectContainer&>(*row.getChildAt(index));
        EXPECT_TRUE(static_cast<const runtime::InteractiveObject&>(button).showsHandCursor());
        // The label stands in the middle of its button's picture.
        const runtime::Rectangle picture = shell.onStage(*button.getChildAt(0));
        const runtime::Rectangle label = shell.onStage(*button.getChildAt(1));
        EXPECT_NEAR(label.x + label.width / 2, picture.x + picture.width / 2, 0.5) << index;
        EXPECT_NEAR(label.y + label.height / 2, picture.y + picture.height / 2, 0.5) << index;
    }
}

TEST_F(MenuDialogsTest, NoTakesTheQuestionAwayAndYesThenAnnouncesComplete) {
    // The index doubles as the expected number of completions: 0 for No, which announces nothing,
    // and 1 for Yes.
    for (const int button : {0, 1}) {
        SCOPED_TRACE(button == 0 ? "No" : "Yes");
        const auto dialog = show<NewGameDialog>();
        int completions = 0;
        bool goneBeforeComplete = false;
        // The listener captures the dialog by reference, so the dialog does not own itself through
        // its own listener. It notes whether the dialog had already left the menu when the event
        // came.
        dialog->addEventListener(NewGameDialog::COMPLETE, [&](runtime::Event&) {
            ++completions;
            goneBeforeComplete = dialog->parent() == nullptr;
        });
        tapButton(*dialog, button);
        EXPECT_EQ(dialog->parent(), nullptr);
        EXPECT_EQ(completions, button);
        EXPECT_EQ(goneBeforeComplete, button == 1);
        // Only the sprite beneath is left, so the second pass starts from the same menu as the
        // first.
        EXPECT_EQ(menu->numChildren(), 1);
    }
    EXPECT_EQ(touchesBeneath, 0);
}

TEST_F(MenuDialogsTest, TheNetworkErrorIsSaidAndOKTakesItAway) {
    const auto dialog = show<NetworkErrorDialog>();
    EXPECT_EQ(textOf(*dialog).text(), "Service unavailable on this network.");
    EXPECT_EQ(labelsOf(*dialog), Names{"OK"});
    tapButton(*dialog, 0);
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(touchesBeneath, 0);
}

TEST_F(MenuDialogsTest, TouchesBesideTheButtonsDoNothingAndReachNothingBeneath) {
    const auto dialog = show<NewGameDialog>();
    int completions = 0;
    dialog->addEventListener(NewGameDialog::COMPLETE, [&](runtime::Event&) { ++completions; });
    // The box spans x 240 to 1040 and y 150 to 650, so (640, 400) and (640, 250) fall inside it,
    // clear of the buttons, while the two corner points fall outside it.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{5, 5}, {640, 400}, {1275, 795}, {640, 250}}) {
        shell.host().tap(x, y);
    }
    EXPECT_EQ(touchesBeneath, 0);
    EXPECT_EQ(dialog->parent(), menu.get());
    EXPECT_EQ(completions, 0);
    // Once it is gone, what lies beneath takes touches again.
    tapButton(*dialog, 0);
    // The same point was swallowed while the dialog was up, so the count of exactly 1 comes from
    // this tap alone.
    shell.host().tap(5, 5);
    EXPECT_EQ(touchesBeneath, 1);
}

TEST_F(MenuDialogsTest, TheBoxIsCentredAndSizedByTheSkinWithTheButtonsInItsLowerRightCorner) {
    // SkinMobile: a box of 400 x 250 design pixels, buttons 45 and 40 in from its right and bottom edges, 5
    // apart; the screen's width is 2 x 640.
    const double h = 2;
    const auto dialog = show<NewGameDialog>();
    const runtime::Rectangle box = shell.onStage(*dialog->getChildAt(1));
    EXPECT_NEAR(box.width, 400 * h, 0.5);
    EXPECT_NEAR(box.height, 250 * h, 0.5);
    EXPECT_NEAR(box.x + box.width / 2, 640, 0.5);
    EXPECT_NEAR(box.y + box.height / 2, 400, 0.5);
    const auto& row = buttonsOf(*dialog);
    const runtime::Rectangle buttons = shell.onStage(row);
    // The box ends at x = 1040 and y = 650, so the row's lower right corner is at 1040 - 90 = 950
    // and 650 - 80 = 570.
    EXPECT_NEAR(buttons.right(), box.right() - 45 * h, 0.5);
    EXPECT_NEAR(buttons.bottom(), box.bottom() - 40 * h, 0.5);
    // Positions within the row already include the factor h: the second button starts 10 pixels
    // after the first one's width.
    EXPECT_NEAR(row.getChildAt(1)->x(), row.getChildAt(0)->width() + 5 * h, 1e-9);
    const runtime::Rectangle text = shell.onStage(textOf(*dialog));
    EXPECT_NEAR(text.x, box.x, 0.5);
    EXPECT_NEAR(text.width, box.width, 0.5);
    // The text is centred above the middle of the screen by the full height of the button row.
    EXPECT_NEAR(text.y + text.height / 2, 400 - buttons.height, 0.5);
}

}  // namespace
}  // namespace game
