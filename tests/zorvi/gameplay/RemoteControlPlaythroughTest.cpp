// The fixture game played on the television by the remote control's keys alone: from the hall through
// its drawer's close-up and back, two items taken and combined by the rule, and the loaded pen used on
// the study's safe; every target reached by arrows, every tap an Enter.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/game/FixtureGame.h"
#include "support/game/FixtureScripts.h"
#include "zorvi/gameplay/RemoteControlPlay.h"
#include "zorvi/model/Dialog.h"
#include "zorvi/model/DialogManager.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/view/base/SceneNavigatorView.h"

namespace zorvi::gameplay {
namespace {

using fixture::FixtureGame;

class RemoteControlPlaythroughTest : public RemoteControlPlay {
protected:
    std::string currentScene() const { return game().sceneNavigator()->currentSceneName(); }
    bool holds(const std::string& item) const { return game().inventory()->hasItem(item); }
    std::optional<std::string> lineShown() const {
        auto dialog = game().dialogManager()->activeDialog();
        return dialog && dialog->view() ? dialog->activeLine() : std::nullopt;
    }
    std::string backButton() const {
        const auto view = game().sceneNavigator()->view();
        return view ? view->backButton()->name() : "";
    }
};

TEST_F(RemoteControlPlaythroughTest, FromTheHallToTheRulesResultAndBeyondByKeysAlone) {
    start();
    ASSERT_EQ(currentScene(), FixtureGame::FIRST_SCENE);

    focusOn("pen");
    pressAndSettle(ENTER);
    EXPECT_EQ(lineShown(), "dialog_Hall_pen");
    pressAndSettle(ENTER);
    EXPECT_EQ(lineShown(), std::nullopt);
    EXPECT_TRUE(holds("ItemPen"));

    focusOn("drawer");
    pressAndSettle(ENTER);
    ASSERT_EQ(currentScene(), FixtureGame::CLOSE_UP);
    focusOn("bullets");
    pressAndSettle(ENTER);
    pressAndSettle(ENTER);
    EXPECT_TRUE(holds("ItemBullets"));
    focusOn(backButton());
    pressAndSettle(ENTER);
    ASSERT_EQ(currentScene(), FixtureGame::FIRST_SCENE);

    // The pen selected, then Enter on the bullets: the rule's sound, all input locked meanwhile.
    focusOnSlot("ItemPen");
    pressAndSettle(ENTER);
    ASSERT_TRUE(game().inventory()->isSelectedItem("ItemPen"));
    pressAndSettle(DOWN);
    pressAndSettle(ENTER);
    EXPECT_TRUE(holds("ItemPenLoaded"));
    EXPECT_FALSE(holds("ItemPen") || holds("ItemBullets"));

    pressAndSettle(LEFT);
    focusOn("door");
    pressAndSettle(ENTER);
    ASSERT_EQ(currentScene(), FixtureGame::SECOND_SCENE);
    focusOnSlot("ItemPenLoaded");
    pressAndSettle(ENTER);
    focusOn("safe");
    pressAndSettle(ENTER);
    EXPECT_EQ(lineShown(), "dialog_Study_safe_ItemPenLoaded");
    pressAndSettle(ENTER);
    auto safe = game().sceneNavigator()->currentScene()->objectByName("safe");
    ASSERT_TRUE(safe);
    EXPECT_EQ(safe->currentFrame(), fixture::StudyScript::SAFE_OPEN_FRAME);
    EXPECT_FALSE(holds("ItemPenLoaded"));
}

}  // namespace
}  // namespace zorvi::gameplay
