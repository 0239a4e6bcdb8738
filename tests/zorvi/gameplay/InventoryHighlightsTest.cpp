// The television item column's focus area, played with the remote control: Up and Down from slot to
// slot and their stops at the first and the last, the column and its marks scrolling with the focus,
// taps by Enter, and a column that shrinks or holds nothing.
#include "zorvi/gameplay/InventoryHighlights.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zorvi/event/HighlightsEvent.h"
#include "zorvi/gameplay/RemoteControlPlay.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/view/base/InventoryView.h"
#include "zorvi/view/base/ItemView.h"
#include "zorvi/view/tv/InventoryTvView.h"

namespace zorvi::gameplay {
namespace {

using event::HighlightsEvent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Items of the embedded item movie, whose lines the fixture lacks: their descriptions read as undefined.
const std::vector<std::string> TEN_ITEMS{"ItemHelp", "ItemForce", "ItemFood", "ItemKey", "ItemWatch",
                                         "ItemHook", "ItemCloth", "ItemWire", "ItemAcid", "ItemGlasses"};

class InventoryHighlightsTest : public RemoteControlPlay {
protected:
    // A game holding the items, with the focus moved into the column (from the hall's middle mark, one
    // Right to the door and one to the column).
    void startInTheColumn(const Names& held) {
        start({}, held);
        pressAndSettle(RIGHT);
        takePointerEvents();
        pressAndSettle(RIGHT);
        ASSERT_EQ(hub().activeHighlights(), HighlightsEvent::INVENTORY_HIGHLIGHTS);
    }

    InventoryHighlights& area() const { return *hub().inventoryHighlights(); }
    view::base::InventoryView& column() const { return *game().inventory()->view(); }
    // The y of the item container and of the marks' container once the focus is on slot index.
    double scrollFor(int index) const {
        return -std::max(index - view::tv::InventoryTvView::ITEM_COUNT_BEFORE_SCROLL, 0) * (column().itemSize() + column().itemGap()) +
               (column().itemVerticalMargins() - column().itemSize() / 2);
    }
    // The cursor rests on the slot as the column shows it.
    void expectCursorOnSlot(const std::string& item) const {
        const runtime::Point slot = centreOnStage(*fixture->slotView(item));
        EXPECT_NEAR(cursorCentre().x, slot.x, 0.5) << item;
        EXPECT_NEAR(cursorCentre().y, slot.y, 0.5) << item;
    }
};

TEST_F(InventoryHighlightsTest, UpAndDownGoFromSlotToSlotAndStopAtTheFirstAndTheLast) {
    startInTheColumn({"ItemHelp", "ItemPen", "ItemBullets"});
    EXPECT_THAT(inventoryMarks(), ElementsAre("ItemHelp", "ItemPen", "ItemBullets"));
    EXPECT_EQ(area().selectedIndex(), 0);
    EXPECT_THAT(takePointerEvents(), ElementsAre("over ItemHelp"));
    expectCursorOnSlot("ItemHelp");

    struct Step {
        std::uint32_t key;
        int index;
        std::vector<std::string> pointerEvents;
    };
    const std::vector<Step> steps{
        {UP, 0, {}},
        {DOWN, 1, {"out ItemHelp", "over ItemPen"}},
        {DOWN, 2, {"out ItemPen", "over ItemBullets"}},
        {DOWN, 2, {}},
        {RIGHT, 2, {}},
        {UP, 1, {"out ItemBullets", "over ItemPen"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(&step - steps.data()));
        pressAndSettle(step.key);
        EXPECT_EQ(area().selectedIndex(), step.index);
        EXPECT_EQ(takePointerEvents(), step.pointerEvents);
        expectCursorOnSlot(inventoryMarks()[step.index]);
    }

    // Up and Down are ignored while the cursor moves.
    press(DOWN);
    press(UP);
    settle();
    EXPECT_EQ(area().selectedIndex(), 2);
    EXPECT_THAT(takePointerEvents(), ElementsAre("out ItemPen", "over ItemBullets"));

    // Left leaves the slot and gives the scene back its door.
    pressAndSettle(LEFT);
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::SCENE_HIGHLIGHTS);
    EXPECT_THAT(takePointerEvents(), ElementsAre("out ItemBullets", "over door"));
    // And the column remembers its slot.
    pressAndSettle(RIGHT);
    EXPECT_EQ(area().selectedIndex(), 2);
    EXPECT_THAT(takePointerEvents(), ElementsAre("over ItemBullets"));
}

TEST_F(InventoryHighlightsTest, TheColumnAndItsMarksScrollWithTheFocusFromTheEighthSlotOn) {
    startInTheColumn(TEN_ITEMS);
    for (int index = 1; index < 10; ++index) {
        SCOPED_TRACE("slot " + std::to_string(index));
        press(DOWN);
        // The marks move at once, the column's slots in the cursor's time.
        EXPECT_DOUBLE_EQ(hub().view()->inventoryHighlights()->y(), scrollFor(index));
        settle();
        EXPECT_DOUBLE_EQ(column().itemContainer()->y(), scrollFor(index));
        expectCursorOnSlot(TEN_ITEMS[index]);
        const runtime::Point mark = inventoryMarkCentre(index);
        EXPECT_NEAR(mark.x, cursorCentre().x, 1e-6);
        EXPECT_NEAR(mark.y, cursorCentre().y, 1e-6);
    }
    EXPECT_DOUBLE_EQ(scrollFor(9), -3 * (column().itemSize() + column().itemGap()) + (column().itemVerticalMargins() - column().itemSize() / 2));
    for (int index = 8; index >= 0; --index) pressAndSettle(UP);
    EXPECT_DOUBLE_EQ(column().itemContainer()->y(), scrollFor(0));
    expectCursorOnSlot(TEN_ITEMS[0]);
}

TEST_F(InventoryHighlightsTest, EnterTapsTheSlotAndTheFocusStaysOnTheLastSlotWhenTheColumnShrinks) {
    startInTheColumn({"ItemHelp", "ItemPen", "ItemBullets"});
    pressAndSettle(DOWN);
    pressAndSettle(ENTER);
    EXPECT_TRUE(game().inventory()->isSelectedItem("ItemPen"));
    pressAndSettle(DOWN);
    takePointerEvents();
    // Pen and bullets make the loaded pen, after the rule's sound: two slots go, one comes.
    pressAndSettle(ENTER);
    EXPECT_THAT(inventoryMarks(), ElementsAre("ItemHelp", "ItemPenLoaded"));
    EXPECT_EQ(area().selectedIndex(), 1);
    EXPECT_THAT(takePointerEvents(), ::testing::Contains("over ItemPenLoaded"));
    expectCursorOnSlot("ItemPenLoaded");
}

// A scene reached meanwhile moves the cursor onto its own marks; the column still answers Up and Down.
TEST_F(InventoryHighlightsTest, AnArrivalInAnotherSceneDuringACursorMoveLeavesTheColumnAnsweringKeys) {
    startInTheColumn({"ItemHelp", "ItemPen", "ItemBullets"});
    press(DOWN);
    game().sceneNavigator()->moveToScene(fixture::FixtureGame::SECOND_SCENE, false);
    settle();
    ASSERT_EQ(hub().activeHighlights(), HighlightsEvent::INVENTORY_HIGHLIGHTS);
    EXPECT_FALSE(area().inTransition());
    takePointerEvents();
    pressAndSettle(DOWN);
    EXPECT_EQ(area().selectedIndex(), 2);
    EXPECT_THAT(takePointerEvents(), ElementsAre("out ItemPen", "over ItemBullets"));
    expectCursorOnSlot("ItemBullets");
}

// Left open: a column without items selects and taps nothing and hands the focus back to the scene,
// whether it was empty when the focus came or became empty while it had it.
TEST_F(InventoryHighlightsTest, AnEmptyColumnHandsTheFocusBackToTheScene) {
    start();
    pressAndSettle(RIGHT);
    takePointerEvents();
    pressAndSettle(RIGHT);
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::SCENE_HIGHLIGHTS);
    EXPECT_THAT(takePointerEvents(), ElementsAre("over door"));
    fixture.reset();

    startInTheColumn({"ItemHelp"});
    takePointerEvents();
    game().inventory()->removeItem("ItemHelp");
    settle();
    EXPECT_THAT(inventoryMarks(), IsEmpty());
    EXPECT_EQ(area().selectedIndex(), 0);
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::SCENE_HIGHLIGHTS);
    EXPECT_THAT(takePointerEvents(), ElementsAre("over door"));
    for (const std::uint32_t key : {UP, DOWN, ENTER}) pressAndSettle(key);
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::SCENE_HIGHLIGHTS);
}

}  // namespace
}  // namespace zorvi::gameplay
