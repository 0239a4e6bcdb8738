// The inventory views on the virtual clock, driven as the inventory drives them: slots that pop in, shrink
// away and slide, zoom pictures that fade, the television's column and the phone's panel.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Tavik/ManagedObjectContext.h"
#include "runtime/display/MouseEvent.h"
#include "zorvi/model/Item.h"
#include "zorvi/view/FlavourScreen.h"
#include "zorvi/view/InventoryViews.h"
#include "zorvi/view/ItemViews.h"
#include "zorvi/view/ItemZoomViews.h"

namespace zorvi::view {
namespace {

using Items = base::InventoryView::Items;

// An inventory view on screen with items whose views the factory made, as the inventory keeps them.
class InventoryViewsTest : public ::testing::Test {
protected:
    // Call this before item or add, which need the screen's factory. Called again, it puts a new
    // screen and inventory in place of the old, while the context and the view maps keep what
    // earlier rounds put in them.
    void open(const Flavour& flavour) {
        screen = std::make_unique<FlavourScreen>(flavour);
        inventory = screen->factory.createInventoryView();
        screen->host.stage().addChild(inventory);
    }

    // The name is set before the factory is asked, since the views are made from the item. An item
    // without a close-up gets a null zoom view, which is stored all the same.
    model::ItemPtr item(const std::string& name) {
        auto item = context->createManagedObject<model::Item>();
        item->name(name);
        auto slot = screen->factory.createItemView(*item);
        auto zoom = screen->factory.createItemZoomView(*item);
        item->view(slot);
        item->zoomView(zoom);
        slots[item.get()] = slot;
        zooms[item.get()] = zoom;
        return item;
    }

    // Adds the items in one call and then waits 400 ms, the length of a slot's pop (200 ms up, 200
    // ms back), so that tests start with slots at rest and full size.
    Items add(const std::vector<std::string>& names) {
        Items items;
        for (const auto& name : names) items.push_back(item(name));
        inventory->itemsAdded(items);
        screen->host.advance(400);
        return items;
    }

    std::vector<std::string> slotNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < inventory->itemContainer()->numChildren(); ++i) {
            names.push_back(inventory->itemContainer()->getChildAt(i)->name());
        }
        return names;
    }

    // Compares the slot with the position the view itself gives for that index, so this checks
    // that the two agree; fixed numbers are checked apart, such as x = 25 on the tablet bar. The
    // item needs a name, which the message reads.
    void expectAtSlot(const model::ItemPtr& item, int index) const {
        const runtime::Point centre = inventory->getItemViewPosition(index);
        EXPECT_NEAR(slotOf(item)->x(), centre.x, 1e-9) << *item->name() << " at slot " << index;
        EXPECT_NEAR(slotOf(item)->y(), centre.y, 1e-9) << *item->name() << " at slot " << index;
    }

    Tavik::ManagedObjectContextPtr context = std::make_shared<Tavik::ManagedObjectContext>();
    std::unique_ptr<FlavourScreen> screen;
    base::InventoryViewPtr inventory;
    // The views, which their items refer to without owning, kept as the inventory and the game keep them.
    std::map<const model::Item*, base::ItemViewPtr> slots;
    std::map<const model::Item*, base::ItemZoomViewPtr> zooms;

    // Throws for an item that did not come from item(). The reference stays good as more items are
    // added, because map entries do not move.
    const base::ItemViewPtr& slotOf(const model::ItemPtr& item) const { return slots.at(item.get()); }
    const base::ItemZoomViewPtr& zoomOf(const model::ItemPtr& item) const { return zooms.at(item.get()); }
};

TEST_F(InventoryViewsTest, ANewSlotTakesTheNextFreeSlotWithAPop) {
    open(TABLET_AT_DESIGN_SIZE);
    auto help = item("ItemHelp");
    inventory->itemAdded(help);
    EXPECT_EQ(slotOf(help)->parent(), inventory->itemContainer().get());
    EXPECT_EQ(slotOf(help)->x(), 25) << "the first slot of an empty bar";
    // The pop peaks at 1.2 after 200 ms and is back at 1 after 400; the position was right from
    // the start, with no time passed.
    screen->host.advance(200);
    EXPECT_NEAR(slotOf(help)->scaleX(), 1.2, 1e-9);
    EXPECT_NEAR(slotOf(help)->scaleY(), 1.2, 1e-9);
    screen->host.advance(200);
    EXPECT_NEAR(slotOf(help)->scaleX(), 1, 1e-9);

    auto [food, key] = std::pair{item("ItemFood"), item("ItemKey")};
    inventory->itemsAdded({food, key});
    // The two slots stand in place at once, counted on from the one already there: 1 and 2.
    expectAtSlot(food, 1);
    expectAtSlot(key, 2);
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"ItemHelp", "ItemFood", "ItemKey"}));
}

TEST_F(InventoryViewsTest, ARemovedSlotShrinksAwayAndOnlyTheLaterSlotsSlideAfterwards) {
    open(TABLET_AT_DESIGN_SIZE);
    Items items = add({"ItemHelp", "ItemFood", "ItemKey", "ItemPen"});
    inventory->itemRemoved(items[1]);
    // Half way through the 200 ms shrink the slot is smaller but still a child, hence four names;
    // when the shrink ends at scale 0.2 it leaves the container.
    screen->host.advance(100);
    EXPECT_LT(slotOf(items[1])->scaleX(), 1);
    EXPECT_EQ(slotNames().size(), 4u);
    screen->host.advance(100);
    EXPECT_NEAR(slotOf(items[1])->scaleX(), 0.2, 1e-9);
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"ItemHelp", "ItemKey", "ItemPen"}));
    // The slide starts once the shrink has ended.
    expectAtSlot(items[2], 2);
    // Half of the 200 ms slide, 300 ms after the removal: the slot is between its old place and
    // its new one. The slide ends at 400 ms.
    screen->host.advance(100);
    EXPECT_GT(slotOf(items[2])->x(), inventory->getItemViewPosition(1).x);
    EXPECT_LT(slotOf(items[2])->x(), inventory->getItemViewPosition(2).x);
    screen->host.advance(100);
    expectAtSlot(items[0], 0);
    expectAtSlot(items[2], 1);
    expectAtSlot(items[3], 2);

    inventory->itemRemoved(items[3]);
    screen->host.advance(400);
    expectAtSlot(items[0], 0);
    expectAtSlot(items[2], 1);
}

TEST_F(InventoryViewsTest, SeveralRemovedSlotsLeaveNoGapAndAnEmptyRemovalChangesNothing) {
    open(TABLET_AT_DESIGN_SIZE);
    Items items = add({"ItemHelp", "ItemFood", "ItemKey", "ItemPen", "ItemWatch"});
    inventory->itemsRemoved({});
    screen->host.advance(10);
    for (int i = 0; i < 5; ++i) expectAtSlot(items[std::size_t(i)], i);

    // Both shrink together, then each remaining slot moves down by the number of removed slots
    // before it: 1 to 0, 3 to 1, 4 to 2.
    inventory->itemsRemoved({items[0], items[2]});
    screen->host.advance(200);
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"ItemFood", "ItemPen", "ItemWatch"}));
    screen->host.advance(200);
    expectAtSlot(items[1], 0);
    expectAtSlot(items[3], 1);
    expectAtSlot(items[4], 2);
}

TEST_F(InventoryViewsTest, ACombinationShowsItsNewSlotsOnceTheOldOnesHaveGoneAndTheRestHaveSlid) {
    struct Case {
        const char* what;
        std::vector<std::string> held;
        std::vector<int> removed;
        // Milliseconds from the call until the new slot is in the container; 0 means within the
        // call.
        double newSlotAfter;
    };
    // With a removal the new slot waits for shrink and slide, 200 + 200. With slots present and
    // nothing removed it still waits 200, and on an empty bar it does not wait.
    for (const Case& c : {Case{"something removed", {"ItemWatch", "ItemHook", "ItemFood"}, {0, 1}, 400},
                          Case{"nothing removed, slots present", {"ItemFood"}, {}, 200},
                          Case{"an empty bar", {}, {}, 0}}) {
        SCOPED_TRACE(c.what);
        open(TABLET_AT_DESIGN_SIZE);
        Items held = add(c.held);
        Items removed;
        for (int index : c.removed) removed.push_back(held[std::size_t(index)]);
        auto combined = item("ItemWatchHook");
        inventory->itemsCombined({combined}, removed);
        const auto& slot = slotOf(combined);
        if (c.newSlotAfter > 0) {
            screen->host.advance(c.newSlotAfter - 10);
            EXPECT_EQ(slot->parent(), nullptr);
            screen->host.advance(10);
        }
        ASSERT_EQ(slot->parent(), inventory->itemContainer().get());
        const int index = inventory->itemContainer()->getChildIndex(slot);
        // The new slot goes behind the slots that stay: three held less two removed gives index 1.
        EXPECT_EQ(index, int(c.held.size() - c.removed.size()));
        expectAtSlot(combined, index);
        screen->host.advance(200);
        EXPECT_NEAR(slot->scaleX(), 1.2, 1e-9) << "with its pop";
    }
}

TEST_F(InventoryViewsTest, TheSelectedItemsZoomPictureFadesInOnTopAndLeavesAfterItsFadeOut) {
    open(TABLET);
    Items items = add({"ItemHelp", "ItemFood"});
    const auto& zoomLayer = inventory->itemZoomContainer();
    EXPECT_EQ(inventory->getChildIndex(zoomLayer), inventory->numChildren() - 1) << "above the bar and its slots";
    const auto& zoom = zoomOf(items[0]);
    inventory->itemSelected(items[0]);
    EXPECT_EQ(zoom->parent(), zoomLayer.get());
    EXPECT_EQ(zoom->alpha(), 0);
    screen->host.advance(100);
    // Deselected before the fade-in has ended: gone when the fade-out ends, 0.2 seconds after this.
    inventory->itemDeselected(items[0]);
    // The fade-out takes its full 200 ms though the fade-in was cut short at half: present at 190,
    // gone at 200.
    screen->host.advance(190);
    EXPECT_EQ(zoom->parent(), zoomLayer.get());
    screen->host.advance(10);
    EXPECT_EQ(zoom->parent(), nullptr);

    inventory->itemSelected(items[0]);
    screen->host.advance(200);
    EXPECT_EQ(zoom->alpha(), 1);
    // The close-up covers the screen, centred, overflowing one way.
    const auto& picture = zoom->image();
    EXPECT_GE(picture->width(), 1024 - 1e-9);
    EXPECT_GE(picture->height(), 768 - 1e-9);
    EXPECT_TRUE(std::abs(picture->width() - 1024) < 1e-9 || std::abs(picture->height() - 768) < 1e-9);
    EXPECT_NEAR(picture->x() + picture->width() / 2, 512, 1e-9);
    EXPECT_NEAR(picture->y() + picture->height() / 2, 384, 1e-9);

    // ItemFood has no close-up. The one child counted below is the picture of items[0], which has
    // not been deselected.
    ASSERT_FALSE(zoomOf(items[1]));
    inventory->itemSelected(items[1]);
    EXPECT_EQ(zoomLayer->numChildren(), 1) << "an item without a close-up adds none";
}

TEST_F(InventoryViewsTest, SelectedAgainDuringItsFadeOutTheZoomPictureStays) {
    open(TABLET);
    Items items = add({"ItemHelp"});
    const auto& zoom = zoomOf(items[0]);
    inventory->itemSelected(items[0]);
    screen->host.advance(200);
    inventory->itemDeselected(items[0]);
    // Half way through the fade-out. Its end, and the picture's removal with it, would fall 100 ms
    // into the 400 ms wait below, so the new selection has to cancel that removal.
    screen->host.advance(100);
    inventory->itemSelected(items[0]);
    screen->host.advance(400);
    EXPECT_EQ(zoom->parent(), inventory->itemZoomContainer().get());
    EXPECT_EQ(zoom->alpha(), 1);
}

TEST_F(InventoryViewsTest, ACombinedItemsSlotLivesUntilItIsShownThoughOnlyItsItemRefersToIt) {
    open(TABLET);
    Items held = add({"ItemWatch", "ItemHook"});
    // Built without item(), which would put the slot in the map and so keep it alive.
    auto combined = context->createManagedObject<model::Item>();
    combined->name("ItemWatchHook");
    auto slot = screen->factory.createItemView(*combined);
    combined->view(slot);
    inventory->itemsCombined({combined}, held);
    // The inventory lets go of the new slot once it has told its view.
    slot.reset();
    // The new slot is shown after shrink and slide, 400 ms. Until then the inventory view has to
    // hold it; otherwise the item's view would be gone by the check below.
    screen->host.advance(400);
    ASSERT_TRUE(combined->view());
    EXPECT_EQ(combined->view()->parent(), inventory->itemContainer().get());
}

TEST_F(InventoryViewsTest, AZoomPictureCoversTheScreenAndTakesEveryTapThatReachesItsLayer) {
    open(PHONE);
    Items items = add({"ItemHelp"});
    inventory->itemSelected(items[0]);
    screen->host.advance(200);
    int taps = 0;
    zoomOf(items[0])->addEventListener(runtime::MouseEvent::MOUSE_UP, [&](runtime::Event&) { ++taps; });
    for (auto [x, y] : {std::pair{2.0, 2.0}, {640.0, 360.0}, {1278.0, 718.0}}) screen->host.tap(x, y);
    EXPECT_EQ(taps, 3);
}

TEST_F(InventoryViewsTest, TheTelevisionColumnMovesSlotsAtOnceAndScrollsToTheHoveredRow) {
    open(TV_AT_DESIGN_SIZE);
    std::vector<std::string> names{"ItemHelp", "ItemForce", "ItemFood", "ItemKey", "ItemWatch",
                                   "ItemHook", "ItemPen",   "ItemBullets", "ItemCloth", "ItemWire"};
    Items items = add(names);
    for (int i = 0; i < 10; ++i) expectAtSlot(items[std::size_t(i)], i);
    // The first row's centre is at 40 and rows are 45 apart, so row 3 is at 175.
    EXPECT_EQ(inventory->getItemViewPosition(3).y, 40 + 45 * 3);

    struct Hover {
        int row;
        double columnY;
    };
    // Rows up to 6 show with the column at 0; each row beyond raises it by 45, so row 9 gives (9 -
    // 6) x 45 = 135. The visits go down, back and down again to show that the result depends on
    // the row, not on where the column stood.
    for (const Hover& hover : {Hover{9, -135}, Hover{6, 0}, Hover{7, -45}, Hover{0, 0}}) {
        SCOPED_TRACE(hover.row);
        inventory->itemHoveredOver(items[std::size_t(hover.row)]);
        screen->host.advance(150);
        EXPECT_NEAR(inventory->itemContainer()->y(), hover.columnY, 1e-9);
    }

    // No time passes from here on: the column drops, moves and adds slots within the call, without
    // the bar's shrink, slide or wait.
    inventory->itemRemoved(items[4]);
    EXPECT_EQ(slotOf(items[4])->parent(), nullptr);
    expectAtSlot(items[5], 4);
    expectAtSlot(items[3], 3);
    // After the loss of items[4] nine are left; without the first and last of them items[1] leads
    // and items[8] is seventh, at index 6.
    inventory->itemsRemoved({items[0], items[9]});
    expectAtSlot(items[1], 0);
    expectAtSlot(items[8], 6);
    auto combined = item("ItemWatchHook");
    // Two go and five stay, so the new slot is at index 5.
    inventory->itemsCombined({combined}, {items[1], items[2]});
    expectAtSlot(items[3], 0);
    expectAtSlot(combined, 5);
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"ItemKey", "ItemHook", "ItemPen", "ItemBullets", "ItemCloth",
                                                     "ItemWatchHook"}));
}

TEST_F(InventoryViewsTest, ThePhonePanelOpensFromItsIconAndClosesOnATapOutside) {
    open(PHONE);
    auto panel = std::dynamic_pointer_cast<mobile::InventoryMobileView>(inventory);
    ASSERT_TRUE(panel);
    Items items = add({"ItemKey", "ItemFood"});
    // Adding items does not open the panel; its slots and the exit overlay stay hidden while it is
    // closed.
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(inventory->itemContainer()->visible());
    EXPECT_FALSE(panel->exitOverlay()->visible());

    const auto& icon = panel->iconContainer();
    // The icon's bottom-right corner stands at its margins from the screen's: 10 x 2 from the right, 0 below.
    EXPECT_NEAR(icon->x() + icon->width(), 1280 - 20, 1e-9);
    EXPECT_NEAR(icon->y() + icon->height(), 720, 1e-9);
    screen->host.tap(icon->x() + icon->width() / 2, icon->y() + icon->height() / 2);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_TRUE(inventory->itemContainer()->visible());
    EXPECT_TRUE(panel->exitOverlay()->visible());

    // A tap on the panel between slots reaches the bar's picture and leaves the panel open.
    int backgroundTaps = 0;
    inventory->background()->addEventListener(runtime::MouseEvent::CLICK, [&](runtime::Event&) { ++backgroundTaps; });
    const auto& bar = inventory->background();
    screen->host.tap(bar->x() + bar->width() / 2, bar->y() + bar->height() - 20);
    EXPECT_EQ(backgroundTaps, 1);
    EXPECT_TRUE(panel->isOpen());

    // A tap on a slot reaches the slot.
    int slotTaps = 0;
    slotOf(items[1])->addEventListener(runtime::MouseEvent::CLICK, [&](runtime::Event&) { ++slotTaps; });
    // A slot's origin is its centre, so its local (0, 0) is the middle of the square to tap.
    const runtime::Point food = slotOf(items[1])->localToGlobal({0, 0});
    screen->host.tap(food.x, food.y);
    EXPECT_EQ(slotTaps, 1);

    // This point lies outside the panel: the tap closes it and does not reach the bar, whose count
    // stays at 1.
    screen->host.tap(40, 700);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(backgroundTaps, 1);
}

TEST_F(InventoryViewsTest, OnThePhoneTheSelectedItemsPictureStandsInForTheIcon) {
    open(PHONE);
    auto panel = std::dynamic_pointer_cast<mobile::InventoryMobileView>(inventory);
    Items items = add({"ItemHelp", "ItemKey"});
    const auto& icon = panel->iconContainer();
    ASSERT_EQ(icon->numChildren(), 1);
    EXPECT_EQ(icon->getChildAt(0), panel->icon());

    inventory->itemSelected(items[1]);
    auto slot = std::dynamic_pointer_cast<mobile::ItemMobileView>(slotOf(items[1]));
    ASSERT_EQ(icon->numChildren(), 1);
    EXPECT_EQ(icon->getChildAt(0), slot->inventoryIconReplacement());
    // A scale of 0.6 times the phone screen's ratio of 2, giving 1.2.
    EXPECT_NEAR(slot->inventoryIconReplacement()->scaleX(), 0.6 * 2, 1e-9);
    EXPECT_NEAR(icon->x() + icon->width(), 1280 - 20, 1e-9);
    EXPECT_NEAR(icon->y() + icon->height(), 720, 1e-9);
    EXPECT_FALSE(panel->isOpen()) << "selecting neither opens nor closes the panel";

    inventory->itemDeselected(items[1]);
    ASSERT_EQ(icon->numChildren(), 1);
    EXPECT_EQ(icon->getChildAt(0), panel->icon());
    EXPECT_NEAR(icon->x() + icon->width(), 1280 - 20, 1e-9);
}

TEST_F(InventoryViewsTest, ASlotTakesThePointerOnItsSquareAndShowsItsSelectionOnlyForItsOwnItem) {
    open(TV);
    Items items = add({"ItemKey", "ItemFood"});
    auto slot = slotOf(items[0]);
    EXPECT_EQ(slot->size(), 120);
    ASSERT_TRUE(slot->hitArea());
    // The pictures checked below take no pointer themselves, so the slot is hit by this square and
    // not by the outline of what it shows.
    EXPECT_NEAR(slot->hitArea()->width(), 120, 1e-9);
    for (const auto& picture : {slot->background(), slot->hoveredBackground(), slot->selectedBackground(), slot->image(),
                                slot->imageOverlay()}) {
        ASSERT_TRUE(picture);
        EXPECT_NEAR(picture->scaleX(), 0.4 * 3, 1e-9);
        EXPECT_NEAR(picture->x() + picture->width() / 2, 0, 1e-9) << "centred on the slot";
        EXPECT_FALSE(picture->mouseEnabled());
    }
    EXPECT_EQ(slot->imageOverlay()->blendMode(), runtime::BlendMode::Add);

    // Events are handed straight to the slot, without the inventory, to show that the slot
    // compares the event's item with its own.
    event::ItemEvent selected(event::ItemEvent::ITEM_SELECTED);
    selected.item = items[1];
    slot->onItemSelect(selected);
    screen->host.advance(200);
    EXPECT_EQ(slot->selectedBackground()->alpha(), 0) << "another item's event";

    selected.item = items[0];
    slot->onItemSelect(selected);
    screen->host.advance(100);
    // Deselected half way: the fade-in stops and the fade-out runs from where it was.
    event::ItemEvent deselected(event::ItemEvent::ITEM_DESELECTED);
    deselected.item = items[0];
    const double halfWay = slot->selectedBackground()->alpha();
    EXPECT_GT(halfWay, 0);
    slot->onItemDeselect(deselected);
    // A fade-in left running would have 100 ms to go and would pull against the fade-out; both
    // layers have to end at 0.
    screen->host.advance(200);
    EXPECT_EQ(slot->selectedBackground()->alpha(), 0);
    EXPECT_EQ(slot->imageOverlay()->alpha(), 0);

    event::ItemEvent hovered(event::ItemEvent::ITEM_HOVER_OVER);
    hovered.item = items[0];
    slot->onItemHoverOver(hovered);
    screen->host.advance(200);
    EXPECT_EQ(slot->hoveredBackground()->alpha(), 1);

    // New pictures while selected: the selected look is hidden again.
    slot->onItemSelect(selected);
    screen->host.advance(200);
    EXPECT_EQ(slot->selectedBackground()->alpha(), 1);
    // Refreshing the pictures hides the selected look at once, with no fade and no time passed,
    // though no deselection was sent.
    screen->factory.syncItemView(*items[0], *slot);
    EXPECT_EQ(slot->selectedBackground()->alpha(), 0);
    EXPECT_EQ(slot->imageOverlay()->alpha(), 0);
}

TEST_F(InventoryViewsTest, ASlotWithoutAHoveredBackgroundIgnoresHovering) {
    open(TABLET);
    Items items = add({"ItemKey"});
    auto slot = slotOf(items[0]);
    // This skin gives the slot no hovered background, so the handler meets a null picture and has
    // to leave the slot as it is; the child count shows that nothing was added.
    ASSERT_FALSE(slot->hoveredBackground());
    const int children = slot->numChildren();
    event::ItemEvent hovered(event::ItemEvent::ITEM_HOVER_OVER);
    hovered.item = items[0];
    slot->onItemHoverOver(hovered);
    screen->host.advance(200);
    EXPECT_EQ(slot->numChildren(), children);
}

}  // namespace
}  // namespace zorvi::view
