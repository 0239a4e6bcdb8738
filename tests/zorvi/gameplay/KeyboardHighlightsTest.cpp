// The remote control's hub on the fixture's television game: which flavours have it, the save and
// delete keys in every area, keys off while the game is locked and for good once it has ended, and the
// focus handed to the dialogue and the modal areas and back to the scene.
#include "zorvi/gameplay/KeyboardHighlights.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/data/LocalStore.h"
#include "zorvi/event/HighlightsEvent.h"
#include "zorvi/gameplay/ModalManager.h"
#include "zorvi/gameplay/RemoteControlPlay.h"
#include "zorvi/gameplay/Save.h"
#include "zorvi/model/DialogManager.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/ModalView.h"

namespace zorvi::gameplay {
namespace {

using event::HighlightsEvent;
using fixture::FixtureGame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class KeyboardHighlightsTest : public RemoteControlPlay {
public:
    bool hasSave() const {
        runtime::LocalStore::waitForPendingWrites();
        return Save::hasGameSave(FixtureGame::SAVE_LOCATION);
    }
    // So that a save found next was written by a key, not by the autosave every ten seconds.
    void deleteSave() const {
        Save::deleteGameSave(FixtureGame::SAVE_LOCATION);
        runtime::LocalStore::waitForPendingWrites();
    }
    // The hall's marks from its middle: Right to the door, and Right again to the column.
    void focusTheColumn() {
        pressAndSettle(RIGHT);
        pressAndSettle(RIGHT);
        ASSERT_EQ(hub().activeHighlights(), HighlightsEvent::INVENTORY_HIGHLIGHTS);
    }
    void openDialogue(const std::string& line) {
        game().dialogManager()->addLine(line);
        game().dialogManager()->showLines();
        settle();
    }
    std::shared_ptr<view::base::ModalView> openModal() const {
        const auto& layer = *game().view()->modalContainer();
        return layer.numChildren() == 0 ? nullptr : std::dynamic_pointer_cast<view::base::ModalView>(layer.getChildAt(layer.numChildren() - 1));
    }
};

TEST_F(KeyboardHighlightsTest, OnlyTheTelevisionHasFocusNavigation) {
    for (const std::string& platform : {GameSettings::PLATFORM_WEB, GameSettings::PLATFORM_TABLET, GameSettings::PLATFORM_MOBILE}) {
        FixtureGame other(platform);
        other.startNewGame();
        EXPECT_EQ(other.game()->keyboardHighlights(), nullptr) << platform;
        EXPECT_EQ(other.game()->view()->highlightsContainer()->numChildren(), 0) << platform;
    }
    start();
    EXPECT_TRUE(hub().hearsKeys());
}

TEST_F(KeyboardHighlightsTest, SpaceSavesAndCDeletesTheSaveWhicheverAreaHasTheFocus) {
    struct Area {
        std::string name;
        std::function<void(KeyboardHighlightsTest&)> reach;
    };
    const std::vector<Area> areas{
        {HighlightsEvent::SCENE_HIGHLIGHTS, [](KeyboardHighlightsTest&) {}},
        {HighlightsEvent::INVENTORY_HIGHLIGHTS, [](KeyboardHighlightsTest& test) { test.focusTheColumn(); }},
        {HighlightsEvent::DIALOG_HIGHLIGHTS, [](KeyboardHighlightsTest& test) { test.openDialogue("dialog_Hall_pen"); }},
        {HighlightsEvent::MODAL_HIGHLIGHTS,
         [](KeyboardHighlightsTest& test) { test.game().modalManager()->addModal("modal_question", {"buttonYes", "buttonNo"}); }},
    };
    for (const Area& area : areas) {
        SCOPED_TRACE(area.name);
        start({}, {"ItemHelp"});
        area.reach(*this);
        ASSERT_EQ(hub().activeHighlights(), area.name);
        ASSERT_FALSE(hasSave());
        press(SPACE);
        EXPECT_TRUE(hasSave());
        press(C);
        EXPECT_FALSE(hasSave());
        EXPECT_EQ(hub().activeHighlights(), area.name);
        fixture.reset();
    }
}

TEST_F(KeyboardHighlightsTest, NoKeyActsWhileTheGameIsLockedAndNoneOnceItHasEnded) {
    start();
    game().lock();
    game().lock();
    EXPECT_FALSE(hub().hearsKeys());
    for (const std::uint32_t key : {RIGHT, ENTER, SPACE}) press(key);
    fixture->advance(500);
    EXPECT_EQ(hub().sceneHighlights()->selectedName(), "drawer");
    EXPECT_FALSE(hasSave());
    EXPECT_THAT(takePointerEvents(), IsEmpty());

    // One unlock turns the keys on again, however many locks came before.
    game().unlock();
    game().unlock();
    pressAndSettle(RIGHT);
    EXPECT_EQ(hub().sceneHighlights()->selectedName(), "door");

    // A fading move locks the keys until it ends.
    game().sceneNavigator()->moveToScene(FixtureGame::SECOND_SCENE);
    fixture->advance(100);
    deleteSave();
    press(SPACE);
    EXPECT_FALSE(hasSave());
    fixture->finishTransition();
    press(SPACE);
    EXPECT_TRUE(hasSave());

    // An ended game deletes its save and hears no key again, even when a script unlocks it afterwards.
    game().remove();
    game().unlock();
    EXPECT_FALSE(hub().hearsKeys());
    press(SPACE);
    EXPECT_FALSE(hasSave());
}

TEST_F(KeyboardHighlightsTest, ADialogueTakesTheFocusAndHandsItToTheSceneWhenClosed) {
    start({}, {"ItemBullets", "ItemHelp"});
    focusTheColumn();
    pressAndSettle(ENTER);
    pressAndSettle(DOWN);
    takePointerEvents();
    // The bullets on the handbook: no rule, a remark.
    pressAndSettle(ENTER);
    ASSERT_TRUE(game().dialogManager()->hasDialogOpened());
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::DIALOG_HIGHLIGHTS);
    EXPECT_FALSE(hub().view()->visible());
    takePointerEvents();
    for (const std::uint32_t key : {LEFT, UP, RIGHT, DOWN}) pressAndSettle(key);
    EXPECT_TRUE(game().dialogManager()->hasDialogOpened());
    EXPECT_THAT(takePointerEvents(), IsEmpty());

    // Enter reads on; closing the dialogue gives the focus to the scene, not back to the column.
    pressAndSettle(ENTER);
    EXPECT_FALSE(game().dialogManager()->hasDialogOpened());
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::SCENE_HIGHLIGHTS);
    EXPECT_TRUE(hub().view()->visible());
    EXPECT_THAT(takePointerEvents(), ElementsAre("over door"));
}

TEST_F(KeyboardHighlightsTest, EnterReadsADialogueOfTwoLinesToItsEnd) {
    start();
    openDialogue("dialog_Drawer_note_1");
    game().dialogManager()->addLine("dialog_Drawer_note_2");
    pressAndSettle(ENTER);
    EXPECT_TRUE(game().dialogManager()->hasDialogOpened());
    pressAndSettle(ENTER);
    EXPECT_FALSE(game().dialogManager()->hasDialogOpened());
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::SCENE_HIGHLIGHTS);
}

// Left open: Enter in the dialogue area with no dialogue on screen touches nothing.
TEST_F(KeyboardHighlightsTest, EnterInTheDialogueAreaWithoutADialogueDoesNothing) {
    start();
    EXPECT_NO_THROW(hub().dialogHighlights()->controlEnter());
    EXPECT_FALSE(game().dialogManager()->hasDialogOpened());
    EXPECT_THAT(takePointerEvents(), IsEmpty());
}

TEST_F(KeyboardHighlightsTest, AModalQuestionTakesTheFocusAndOnlyAPointerAnswersIt) {
    start();
    game().modalManager()->addModal("modal_question", {"buttonYes", "buttonNo"});
    settle();
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::MODAL_HIGHLIGHTS);
    EXPECT_FALSE(hub().view()->visible());
    takePointerEvents();
    for (const std::uint32_t key : {LEFT, UP, RIGHT, DOWN, ENTER}) pressAndSettle(key);
    const auto modal = openModal();
    ASSERT_NE(modal, nullptr);
    EXPECT_THAT(takePointerEvents(), IsEmpty());

    fixture->tap(*modal->buttons().front());
    settle();
    EXPECT_EQ(openModal(), nullptr);
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::SCENE_HIGHLIGHTS);
    EXPECT_TRUE(hub().view()->visible());
}

TEST_F(KeyboardHighlightsTest, AContinuedGameStartsInItsOpenDialogueAndTheColumnOnTheSelectedItem) {
    start({}, {"ItemHelp", "ItemPen", "ItemBullets"});
    game().inventory()->selectItem("ItemBullets");
    openDialogue("dialog_Hall_pen");
    fixture->save();
    fixture->restartAndContinue();
    settle();
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::DIALOG_HIGHLIGHTS);
    EXPECT_FALSE(hub().view()->visible());
    EXPECT_EQ(hub().inventoryHighlights()->selectedIndex(), 2);
    pressAndSettle(ENTER);
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::SCENE_HIGHLIGHTS);
    focusTheColumn();
    EXPECT_EQ(hub().inventoryHighlights()->selectedIndex(), 2);
}

}  // namespace
}  // namespace zorvi::gameplay
