// The fixture game played by touch alone, on the tablet and the phone: from the first scene through a
// close-up and back, two items taken, combined by the rule into a third, and that one used in the study.
#include <gtest/gtest.h>

#include <string>

#include "runtime/display/MovieClip.h"
#include "support/game/FixtureGame.h"
#include "support/game/FixtureScripts.h"
#include "zorvi/model/Dialog.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"

namespace zorvi {
namespace {

using fixture::FixtureGame;
using gameplay::GameSettings;

class FixturePlaythroughTest : public ::testing::TestWithParam<std::string> {
protected:
    FixtureGame fixture{GetParam()};

    model::Game& game() { return *fixture.game(); }
    std::string currentScene() { return game().sceneNavigator()->currentSceneName(); }
    bool holds(const std::string& item) { return game().inventory()->hasItem(item); }
    // The line on screen, none without a dialogue.
    std::optional<std::string> lineShown() {
        auto dialog = game().dialogManager()->activeDialog();
        return dialog && dialog->view() ? dialog->activeLine() : std::nullopt;
    }
    // Through the phone's panel, opened first where it is closed.
    void useSlot(const std::string& item) {
        fixture.openInventory();
        fixture.tapSlot(item);
        fixture.advance(500);
    }
};

TEST_P(FixturePlaythroughTest, FromTheHallToTheRulesResultAndBeyondByTouchAlone) {
    fixture.startNewGame();
    ASSERT_EQ(currentScene(), "Hall");

    fixture.tapChild("pen");
    EXPECT_EQ(lineShown(), "dialog_Hall_pen");
    fixture.tapDialog();
    EXPECT_EQ(lineShown(), std::nullopt);
    EXPECT_TRUE(holds("ItemPen"));

    fixture.tapChild("drawer");
    fixture.finishTransition();
    ASSERT_EQ(currentScene(), "Drawer");
    fixture.tapChild("bullets");
    fixture.tapDialog();
    EXPECT_TRUE(holds("ItemBullets"));
    fixture.tapBackButton();
    fixture.finishTransition();
    ASSERT_EQ(currentScene(), "Hall");

    // The rule: the pen selected, then the bullets touched; input stays locked while its sound plays.
    useSlot("ItemPen");
    ASSERT_TRUE(game().inventory()->isSelectedItem("ItemPen"));
    useSlot("ItemBullets");
    EXPECT_FALSE(fixture.reaches(*fixture.childView("door"))) << "locked during the rule's sound";
    fixture.advance(5000);
    EXPECT_TRUE(holds("ItemPenLoaded"));
    EXPECT_FALSE(holds("ItemPen"));
    EXPECT_FALSE(holds("ItemBullets"));
    EXPECT_EQ(game().inventory()->selectedItem(), nullptr);

    // The loaded pen opens the study's safe.
    fixture.closeInventory();
    fixture.tapChild("door");
    fixture.finishTransition();
    ASSERT_EQ(currentScene(), "Study");
    useSlot("ItemPenLoaded");
    fixture.closeInventory();
    fixture.tapChild("safe");
    EXPECT_EQ(lineShown(), "dialog_Study_safe_ItemPenLoaded");
    fixture.tapDialog();
    fixture.advance(100);
    auto safe = game().sceneNavigator()->currentScene()->objectByName("safe");
    ASSERT_TRUE(safe);
    EXPECT_EQ(safe->currentFrame(), fixture::StudyScript::SAFE_OPEN_FRAME);
    EXPECT_FALSE(holds("ItemPenLoaded"));
}

INSTANTIATE_TEST_SUITE_P(Flavours, FixturePlaythroughTest,
                         ::testing::Values(GameSettings::PLATFORM_TABLET, GameSettings::PLATFORM_MOBILE),
                         [](const ::testing::TestParamInfo<std::string>& test) { return test.param; });

}  // namespace
}  // namespace zorvi
