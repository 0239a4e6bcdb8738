// The inventory of the fixture game, played through the stage's pointer input on the virtual clock:
// selections, combinations by rule (with and without their sounds and remarks), quantities, removals and
// the close-up of the selected item. The scene scripts' own operations (addItem, removeSelectedItem, ...)
// stand in where a script would call them.
#include "zorvi/model/Inventory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/display/Stage.h"
#include "runtime/sound/VorbisDecoder.h"
#include "support/game/FixtureGame.h"
#include "support/game/RecordingSoundPlayer.h"
#include "zorvi/event/InventoryEvent.h"
#include "zorvi/event/ItemEvent.h"
#include "zorvi/gameplay/ItemCombination.h"
#include "zorvi/model/FixturePlayTest.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/InventoryView.h"
#include "zorvi/view/base/ItemView.h"
#include "zorvi/view/base/ItemZoomView.h"
#include "zorvi/view/mobile/InventoryMobileView.h"

namespace zorvi::model {
namespace {

using fixture::FixtureGame;
using fixture::RecordingSoundPlayer;
using gameplay::GameSettings;
using gameplay::ItemCombination;
using Lines = FixturePlayTest::Lines;

// The item names double as asset names: the picture of a single unit is registered under the name
// itself, that of several under the name with the quantity appended, as in ItemPen2.
constexpr const char* PEN = "ItemPen";
constexpr const char* BULLETS = "ItemBullets";
constexpr const char* LOADED_PEN = "ItemPenLoaded";
constexpr const char* HELP = "ItemHelp";
constexpr double SETTLE_MS = FixturePlayTest::SETTLE_MS;

// A rule of two required items, without sound unless one is given.
gameplay::ItemCombinationPtr rule(std::vector<std::pair<std::string, int>> required, std::vector<std::pair<std::string, int>> toAdd,
                                  std::vector<std::pair<std::string, int>> toRemove, std::optional<std::string> sound = {}) {
    // The order of the required items is the order in which the combination is announced,
    // whichever of them is touched first. Quantities of required items have to match exactly when
    // a touch looks for a rule.
    auto combination = std::make_shared<ItemCombination>();
    for (const auto& [name, quantity] : required) combination->pushRequiredItem(name, quantity);
    for (const auto& [name, quantity] : toAdd) combination->pushItemToAdd(name, quantity);
    for (const auto& [name, quantity] : toRemove) combination->pushItemToRemove(name, quantity);
    combination->sound(std::move(sound));
    return combination;
}

// The cases run several games in one test through start() and stop(), so the helpers ask the
// current game each time and keep no pointer from an earlier one.
class InventoryTest : public FixturePlayTest {
public:
    Inventory& inventory() const { return *fixture->game()->inventory(); }
    view::base::InventoryView& bar() const { return must(inventory().view()); }
    const runtime::DisplayObjectContainerPtr& zoomContainer() const { return bar().itemZoomContainer(); }

    // Where a tap reaches the bar's own picture and no slot.
    runtime::Point pointOnTheBarOutsideTheSlots() const {
        // Tries points at half the bar's height, from its right edge to the left. With x = 0 and a
        // width of 100 these are 98, 94 and so on down to 2. It asks the stage what a tap would
        // hit, so a slot or a close-up lying over the bar rules a point out.
        const runtime::DisplayObject& background = must(bar().background());
        const runtime::Rectangle bounds = background.getBounds(&fixture->stage());
        const double y = bounds.y + bounds.height / 2;
        for (double x = bounds.x + bounds.width - 2; x > bounds.x; x -= 4) {
            const auto hit = fixture->stage().input().targetAt({x, y});
            // The hit may be a part inside the background, so its parents are searched as well. A
            // slot is no child of the background and never matches.
            for (const runtime::DisplayObject* object = hit.get(); object != nullptr; object = object->parent()) {
                if (object == &background) return {x, y};
            }
        }
        // Reports the failure and returns a default point, so the calling test carries on but
        // cannot pass.
        ADD_FAILURE() << "No point of the bar outside its slots takes a tap.";
        return {};
    }

    // Held by pointer so that it can be replaced for each game and dropped before the host whose
    // clock it plays on.
    std::unique_ptr<RecordingSoundPlayer> sounds;

protected:
    void prepare() override {
        sounds = std::make_unique<RecordingSoundPlayer>(fixture->host());
        // The item movie draws one unit of each item; these tests hold some twice or three times.
        const auto& catalogue = fixture->assetManager();
        // Registers the single picture again under names such as ItemPen2 and ItemPen3. The loaded
        // pen is left out because no test holds more than one.
        for (const std::string name : {PEN, BULLETS, HELP}) {
            for (const char* suffix : {"2", "3"}) catalogue->addArbitraryAsset(name + suffix, catalogue->getArbitraryAsset(name));
        }
        // The handbook is the item whose close-up is shown with two units, so it needs a second
        // close-up picture too.
        catalogue->addArbitraryAsset("ItemHelp2Zoom", catalogue->getArbitraryAsset("ItemHelpZoom"));
    }
    // Forgets the sounds made while the game was set up and the held items handed out, so that a
    // test sees only those of its own steps.
    void beforeRecording() override { sounds->started.clear(); }
    void beforeStopping() override { sounds.reset(); }
};

// One way through the inventory, and every announcement it makes, in order.
struct EventOrderCase {
    const char* name;
    // Null leaves the fixture's settings as they are, with a rule that loads the pen from one pen
    // and one box of bullets and has a sound.
    std::function<void(GameSettings&)> configure;
    // A repeated name means more units of one item: two pens are one slot with quantity 2, not two
    // slots.
    Lines held;
    std::function<void(InventoryTest&)> play;
    // Compared as a whole, so an extra announcement fails the case just as a missing one does.
    Lines expected;
};

TEST_F(InventoryTest, EveryWayThroughTheInventoryAnnouncesItsChangesInOrder) {
    auto tap = [](const char* item) { return [item](InventoryTest& test) { test.fixture->tapSlot(item); }; };
    // Runs its steps in turn without moving the clock in between. A case that has to wait for a
    // sound says so with settle.
    auto then = [](std::vector<std::function<void(InventoryTest&)>> steps) {
        return [steps](InventoryTest& test) {
            for (const auto& step : steps) step(test);
        };
    };
    auto settle = [](InventoryTest& test) { test.fixture->advance(SETTLE_MS); };
    // Clears the sound of the fixture's first rule, after which the combination is carried out
    // within the second tap.
    auto noSound = [](GameSettings& settings) { settings.inventoryOnTouchItemCombinations->front()->sound(std::nullopt); };
    // Bullets and the handbook have a remark; this rule loads the pen from them and uses the bullets up.
    auto bulletsWithHandbook = [](GameSettings& settings) {
        // The handbook is required but not used up, so it must not show among the removed items.
        settings.inventoryOnTouchItemCombinations = std::vector{rule({{BULLETS, 1}, {HELP, 1}}, {{LOADED_PEN, 1}}, {{BULLETS, 1}})};
    };
    // Built from both item names in one fixed order. Touching them the other way round has to find
    // the same remark.
    const std::string remark = "dialog_item_ItemBullets_ItemHelp";

    // An item appears under its name, with its quantity appended when it is above one.
    // itemsCombined lists the required items, then those new to the inventory, then those used up.
    // An item that only gained or lost a unit is in neither of the last two lists.
    const std::vector<EventOrderCase> cases{
        {"a touch selects, a touch on another item switches", nullptr, {PEN, HELP}, then({tap(PEN), tap(HELP)}),
         {"itemSelected ItemPen", "itemDeselected ItemPen", "itemSelected ItemHelp", "itemSelectionSwitched ItemPen ItemHelp"}},
        {"a second touch on the selected item deselects it", nullptr, {PEN}, then({tap(PEN), tap(PEN)}),
         {"itemSelected ItemPen", "itemDeselected ItemPen"}},
        {"a rule with a sound deselects at once and combines after it", nullptr, {PEN, BULLETS},
         then({tap(PEN), tap(BULLETS), settle}),
         {"itemSelected ItemPen", "itemDeselected ItemPen",
          "itemsCombined [ItemPen, ItemBullets] [ItemPenLoaded] [ItemPen, ItemBullets]"}},
        {"a rule without a sound combines at once", noSound, {PEN, BULLETS}, then({tap(PEN), tap(BULLETS)}),
         {"itemSelected ItemPen", "itemDeselected ItemPen",
          "itemsCombined [ItemPen, ItemBullets] [ItemPenLoaded] [ItemPen, ItemBullets]"}},
        {"the touched item may come first in the rule", noSound, {PEN, BULLETS}, then({tap(BULLETS), tap(PEN)}),
         {"itemSelected ItemBullets", "itemDeselected ItemBullets",
          "itemsCombined [ItemPen, ItemBullets] [ItemPenLoaded] [ItemPen, ItemBullets]"}},
        {"a rule with a remark combines once the remark is closed", bulletsWithHandbook, {BULLETS, HELP},
         then({tap(BULLETS), tap(HELP), [](InventoryTest& test) { test.fixture->tapDialog(); }}),
         {"itemSelected ItemBullets", "dialogOpened " + remark, "lineShowed " + remark, "lineHidden " + remark,
          "dialogClosed " + remark, "itemDeselected ItemBullets", "itemsCombined [ItemBullets, ItemHelp] [ItemPenLoaded] [ItemBullets]"}},
        // The handbook's close-up covers the bar once it is selected, so a script touches the bullets.
        {"the remark is found with the two names the other way round", bulletsWithHandbook, {BULLETS, HELP},
         [](InventoryTest& test) {
             // The selected handbook alone causes the first event. The second call finds the
             // remark and opens it, and because nobody closes it the case ends there, without a
             // deselection or a combination.
             test.inventory().selectItem(HELP);
             test.inventory().selectItem(BULLETS);
         },
         {"itemSelected ItemHelp", "dialogOpened " + remark, "lineShowed " + remark}},
        {"a remark without a rule is said and the selection stays", nullptr, {BULLETS, HELP},
         then({tap(BULLETS), tap(HELP), [](InventoryTest& test) { test.fixture->tapDialog(); }}),
         {"itemSelected ItemBullets", "dialogOpened " + remark, "lineShowed " + remark, "lineHidden " + remark,
          "dialogClosed " + remark}},
        {"an item held twice does not meet a rule for one: the selection switches", nullptr, {PEN, PEN, BULLETS},
         then({tap(PEN), tap(BULLETS)}),
         {"itemSelected ItemPen2", "itemDeselected ItemPen2", "itemSelected ItemBullets", "itemSelectionSwitched ItemPen2 ItemBullets"}},
        {"an item held twice meets a rule for two",
         [](GameSettings& settings) {
             // Two pens are required and two are held, so the exact match succeeds, while the case
             // before it, with the fixture's rule for one pen, falls back to switching the
             // selection.
             settings.inventoryOnTouchItemCombinations =
                 std::vector{rule({{PEN, 2}, {BULLETS, 1}}, {{LOADED_PEN, 1}}, {{PEN, 2}, {BULLETS, 1}})};
         },
         {PEN, PEN, BULLETS}, then({tap(PEN), tap(BULLETS)}),
         // The required items are the held ones, shown as they are once the rule has used them up.
         {"itemSelected ItemPen2", "itemDeselected ItemPen2", "itemsCombined [ItemPen, ItemBullets] [ItemPenLoaded] [ItemPen, ItemBullets]"}},
        {"a rule may leave a required item and add one held already",
         [](GameSettings& settings) {
             // The bullets are required, not used up, and given once more: 1 + 1 makes
             // ItemBullets2 in the first list. They were held already, so only the handbook counts
             // as added.
             settings.inventoryOnTouchItemCombinations = std::vector{rule({{PEN, 1}, {BULLETS, 1}}, {{BULLETS, 1}, {HELP, 1}}, {{PEN, 1}})};
         },
         {PEN, BULLETS}, then({tap(PEN), tap(BULLETS)}),
         {"itemSelected ItemPen", "itemDeselected ItemPen", "itemsCombined [ItemPen, ItemBullets2] [ItemHelp] [ItemPen]"}},
        {"a rule that gives and uses up one item lists it neither way",
         [](GameSettings& settings) {
             // The handbook is given and taken in the same rule, 0 + 1 - 1 = 0, and thus neither
             // added nor removed. The loaded pen and the pen are what remains of the two lists.
             settings.inventoryOnTouchItemCombinations =
                 std::vector{rule({{PEN, 1}, {BULLETS, 1}}, {{HELP, 1}, {LOADED_PEN, 1}}, {{HELP, 1}, {PEN, 1}})};
         },
         {PEN, BULLETS}, then({tap(PEN), tap(BULLETS)}),
         {"itemSelected ItemPen", "itemDeselected ItemPen", "itemsCombined [ItemPen, ItemBullets] [ItemPenLoaded] [ItemPen]"}},
        {"removing the selected item deselects it first", nullptr, {PEN, HELP},
         then({tap(PEN), [](InventoryTest& test) { test.inventory().removeSelectedItem(); }}),
         {"itemSelected ItemPen", "itemDeselected ItemPen", "itemRemoved ItemPen"}},
        {"removing one of three selected units deselects and removes nothing", nullptr, {PEN, PEN, PEN},
         then({tap(PEN), [](InventoryTest& test) { test.inventory().removeSelectedItem(); }}),
         {"itemSelected ItemPen3", "itemDeselected ItemPen3"}},
        {"removing two units of an item held once stops when it is used up", nullptr, {PEN},
         [](InventoryTest& test) { test.inventory().removeItem(PEN, 2); }, {"itemRemoved ItemPen"}},
        {"removing a name not held does nothing", nullptr, {PEN}, [](InventoryTest& test) { test.inventory().removeItem(HELP); }, {}},
        {"three units of a new name: one new item", nullptr, {},
         [](InventoryTest& test) { test.inventory().addItem(BULLETS, false, 3); }, {"itemAdded ItemBullets"}},
        {"a unit of a held name adds no item", nullptr, {PEN}, [](InventoryTest& test) { test.inventory().addItem(PEN); }, {}},
        {"a unit of the selected item shows it selected again", nullptr, {HELP},
         then({tap(HELP), [](InventoryTest& test) { test.inventory().addItem(HELP); }}),
         {"itemSelected ItemHelp", "itemDeselected ItemHelp", "itemSelected ItemHelp2"}},
        {"several names: one announcement of the new items", nullptr, {PEN},
         [](InventoryTest& test) {
             // The pen is held already and only gains a unit, so the list names the other two. The
             // second call brings nothing new and therefore announces nothing.
             test.inventory().addItems({PEN, BULLETS, HELP});
             test.inventory().addItems({PEN});
         },
         {"itemsAdded [ItemBullets, ItemHelp]"}},
        {"several removals: one announcement, also of none", nullptr, {PEN, BULLETS, BULLETS},
         [](InventoryTest& test) {
             // The single pen is used up, one of two bullets stays and the handbook was never
             // held, which leaves only the pen in the list. Unlike addItems, a removal that
             // affects nothing is still announced, with an empty list.
             test.inventory().removeItems({PEN, BULLETS, HELP});
             test.inventory().removeItems({});
         },
         {"itemsRemoved [ItemPen]", "itemsRemoved []"}},
        {"a tap on the bar between the slots deselects", nullptr, {PEN},
         then({tap(PEN),
               [](InventoryTest& test) {
                   // Has to be found after the pen is selected, since what lies over the bar at
                   // that moment decides where a tap lands.
                   const runtime::Point at = test.pointOnTheBarOutsideTheSlots();
                   test.fixture->host().tap(at.x, at.y);
               }}),
         {"itemSelected ItemPen", "itemDeselected ItemPen"}},
        {"deselecting with nothing selected announces no item", nullptr, {PEN},
         [](InventoryTest& test) { test.inventory().deselectCurrentItem(); }, {}},
        {"selecting by name acts as a touch", nullptr, {PEN, HELP},
         [](InventoryTest& test) {
             test.inventory().selectItem(PEN);
             // Bullets are not held, so this call changes nothing and the pen stays selected. The
             // next call then acts as a second touch and deselects it.
             test.inventory().selectItem(BULLETS);
             test.inventory().selectItem(PEN);
         },
         {"itemSelected ItemPen", "itemDeselected ItemPen"}},
    };
    for (const EventOrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a game of its own, so neither a selection nor a changed rule reaches the
        // next one.
        start({.configure = c.configure, .held = c.held});
        c.play(*this);
        // Collected before stop(), so that nothing announced while the game is taken down can get
        // into the list.
        EXPECT_EQ(record->takeEvents(), c.expected);
        stop();
    }
}

TEST_F(InventoryTest, ACombinationWithASoundLocksAllInputUntilTheSoundHasEnded) {
    start({.held = {PEN, BULLETS, HELP}});
    // Read from the asset itself, so the waiting times below follow the sound if it is replaced.
    // It has to be long enough for a tap in its middle to be clearly inside it.
    const double soundMs = runtime::VorbisDecoder::readFormat(*fixture->assetManager()->getSound("PenLoad")).durationMs;
    ASSERT_GT(soundMs, 100);
    fixture->tapSlot(PEN);
    fixture->tapSlot(BULLETS);
    EXPECT_EQ(sounds->started, Lines{"PenLoad"});
    // Discards the selection and deselection, leaving the list empty for what happens while the
    // sound plays.
    record->takeEvents();

    // Halfway through the sound no touch reaches anything: neither a slot nor a scene child.
    fixture->advance(soundMs / 2);
    const runtime::Point help = fixture->centreOf(*fixture->slotView(HELP));
    // Taps a bare point through the host, as the tap is expected to reach nothing.
    fixture->host().tap(help.x, help.y);
    const runtime::Point pen = fixture->centreOf(*fixture->childView("pen"));
    fixture->host().tap(pen.x, pen.y);
    EXPECT_EQ(record->takeEvents(), Lines{});
    EXPECT_FALSE(inventory().hasItem(LOADED_PEN));

    // The two halves and one more millisecond put the clock just past the end of the sound, where
    // the combination is due.
    fixture->advance(soundMs / 2 + 1);
    EXPECT_EQ(record->takeEvents(), Lines{"itemsCombined [ItemPen, ItemBullets] [ItemPenLoaded] [ItemPen, ItemBullets]"});
    // The loaded pen is picked up like any other new item and has the pick-up sound, but only
    // after the rule's own sound.
    EXPECT_EQ(sounds->started, (Lines{"PenLoad", "PickUpItem"}));
    EXPECT_TRUE(inventory().hasItemInQuantity(LOADED_PEN));
    EXPECT_TRUE(inventory().wasUsedItem(PEN));
    fixture->advance(SETTLE_MS);
    // A tap that arrives shows that the lock was taken off again with the end of the sound.
    fixture->tapSlot(HELP);
    EXPECT_EQ(record->takeEvents(), Lines{"itemSelected ItemHelp"});
    // The bar shows the handbook and the loaded pen, in that order.
    ASSERT_EQ(bar().itemContainer()->numChildren(), 2);
    // The handbook was third. With the two used items gone it moves to the front, and the new item
    // goes to the end.
    EXPECT_EQ(bar().itemContainer()->getChildAt(0), inventory().itemByName(HELP)->view());
    EXPECT_EQ(bar().itemContainer()->getChildAt(1), inventory().itemByName(LOADED_PEN)->view());
}

TEST_F(InventoryTest, ARuleWhoseSoundIsNotRegisteredFailsWithoutLeavingInputLocked) {
    start({.configure = [](GameSettings& settings) { settings.inventoryOnTouchItemCombinations->front()->sound("NoSuchSound"); },
           .held = {PEN, BULLETS}});
    fixture->tapSlot(PEN);
    // The error comes straight out of the tap, because the sound is looked up at the moment the
    // rule is found.
    EXPECT_THROW(fixture->tapSlot(BULLETS), runtime::ArgumentError);
    record->takeEvents();
    fixture->tapSlot(BULLETS);
    // That this tap arrives shows the input is free. A plain selection without a switch also shows
    // that the pen had been deselected before the error.
    EXPECT_EQ(record->takeEvents(), Lines{"itemSelected ItemBullets"});
}

TEST_F(InventoryTest, EveryUnitPickedUpPlaysThePickUpSoundUnlessSilent) {
    struct Case {
        const char* name;
        std::function<void(GameSettings&)> configure;
        // Works on the inventory directly, as a scene script would, with nothing held at the
        // start.
        std::function<void(Inventory&)> add;
        Lines expected;
    };
    // The sound is played once for each unit, not once for each call. An empty sound name and an
    // unset one both mean silence.
    const std::vector<Case> cases{
        {"three units", nullptr, [](Inventory& inventory) { inventory.addItem(BULLETS, false, 3); }, {"PickUpItem", "PickUpItem", "PickUpItem"}},
        {"silent", nullptr, [](Inventory& inventory) { inventory.addItem(BULLETS, true, 2); }, {}},
        {"several names", nullptr, [](Inventory& inventory) { inventory.addItems({PEN, PEN}); }, {"PickUpItem", "PickUpItem"}},
        {"no pick-up sound", [](GameSettings& settings) { settings.inventoryPickupSound = ""; },
         [](Inventory& inventory) { inventory.addItem(PEN); }, {}},
        {"unset pick-up sound", [](GameSettings& settings) { settings.inventoryPickupSound.reset(); },
         [](Inventory& inventory) { inventory.addItem(PEN); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({.configure = c.configure});
        c.add(inventory());
        // Read without advancing the clock: the sounds are started within the call that adds the
        // units.
        EXPECT_EQ(sounds->started, c.expected);
        stop();
    }
}

TEST_F(InventoryTest, QuantitiesNameThePicturesAndUsedUpItemsComeBackAsNewOnes) {
    start({.held = {PEN, PEN}});
    // Keeps the item and its slot so that later steps can tell whether they are still the same
    // objects.
    const ItemPtr pens = inventory().itemByName(PEN);
    const auto slot = pens->view();
    EXPECT_TRUE(inventory().hasItemInQuantity(PEN, 2));
    // Without a second argument the quantity asked for is 1, and since the comparison is exact,
    // two pens do not meet it.
    EXPECT_FALSE(inventory().hasItemInQuantity(PEN));
    EXPECT_TRUE(inventory().hasOneOfItemsInQuantity({HELP, PEN}, 2));
    // With an empty list "one of them" is false and "all of them" is true. A script that passes no
    // names relies on this difference.
    EXPECT_FALSE(inventory().hasOneOfItems({}));
    EXPECT_TRUE(inventory().wereCollectedItems({}));

    inventory().addItem(PEN);
    // A third unit changes the picture inside the slot but not the slot, so the bar still has one
    // child.
    EXPECT_EQ(pens->view(), slot);
    EXPECT_EQ(bar().itemContainer()->numChildren(), 1);
    // The slot pops to 1.2 and back.
    fixture->advance(200);
    // The growth is at its peak after 200 ms. The size must return to exactly 1, or slots would
    // drift with each unit added.
    EXPECT_NEAR(slot->scaleX(), 1.2, 1e-9);
    fixture->advance(SETTLE_MS);
    EXPECT_EQ(slot->scaleX(), 1);

    // Takes 3 - 3 = 0 units, which moves the item to the used ones. It still counts as collected,
    // and its slot leaves the bar only after a while.
    inventory().removeItem(PEN, 3);
    EXPECT_TRUE(inventory().wasUsedItem(PEN));
    EXPECT_TRUE(inventory().wereCollectedItems({PEN}));
    EXPECT_EQ(inventory().oldItems()->length(), 1);
    fixture->advance(SETTLE_MS);
    EXPECT_EQ(bar().itemContainer()->numChildren(), 0);

    inventory().addItem(PEN);
    const ItemPtr again = inventory().itemByName(PEN);
    // A used-up item is not revived. The pen gets a new record with a new identifier, and the old
    // one is struck from the used items, so a name is never both held and used.
    EXPECT_NE(again, pens);
    EXPECT_FALSE(again->contextId()->equals(*pens->contextId()));
    EXPECT_FALSE(inventory().wasUsedItem(PEN));
    EXPECT_EQ(inventory().oldItems()->length(), 0);
}

TEST_F(InventoryTest, ARuleCountsQuantitiesExactlyButTheCombinationTestDoesNot) {
    start({.held = {PEN, PEN, BULLETS}});
    const ItemCombination& loadPen = *fixture->settings().inventoryOnTouchItemCombinations->front();
    // Two pens satisfy this test because it asks only whether the items are there. The rule itself
    // wants one pen, so matching it with the same items fails.
    EXPECT_TRUE(inventory().hasItemCombination(loadPen));
    EXPECT_FALSE(loadPen.matchRequiredItems({inventory().itemByName(PEN), inventory().itemByName(BULLETS)}));
    inventory().removeItem(BULLETS);
    EXPECT_FALSE(inventory().hasItemCombination(loadPen));
}

TEST_F(InventoryTest, HoveringASlotDescribesItOrTheCombinationWithTheSelectedItem) {
    start({.held = {PEN, HELP}, .withHovers = true});
    // Somewhere on the scene that takes no touches.
    const runtime::Point away = fixture->centreOf(*fixture->childView("lamp"));

    fixture->hover(*fixture->slotView(PEN));
    fixture->host().pointerMove(away.x, away.y);
    // With nothing selected, leaving a slot hides the line.
    EXPECT_EQ(record->takeDescriptions(), (Lines{"Empty pen gun", "hidden"}));

    fixture->tapSlot(PEN);
    // The pointer goes from the selected pen to the handbook, back to the pen and then off the
    // bar. Only the middle step has a combination to describe.
    fixture->hover(*fixture->slotView(HELP));
    fixture->hover(*fixture->slotView(PEN));
    fixture->host().pointerMove(away.x, away.y);
    // Leaving the other slot brings the selected item's description back; its own slot shows the same.
    EXPECT_EQ(record->takeDescriptions(), (Lines{"Empty pen gun", "Combine empty pen gun with spy handbook", "Empty pen gun"}));
    // Nothing was taken from the events before, so the first two belong to the hover at the
    // beginning. The tap on the pen moves the pointer there first, which is why a hover comes
    // before the selection.
    EXPECT_EQ(record->takeEvents(), (Lines{"itemHoverOver ItemPen", "itemHoverOut ItemPen", "itemHoverOver ItemPen",
                                           "itemSelected ItemPen", "itemHoverOut ItemPen", "itemHoverOver ItemHelp",
                                           "itemHoverOut ItemHelp", "itemHoverOver ItemPen", "itemHoverOut ItemPen"}));
}

TEST_F(InventoryTest, TheSelectedItemsCloseUpCoversTheScreenAndATapOnItDeselects) {
    start({.held = {HELP, PEN}});
    const ItemPtr help = inventory().itemByName(HELP);
    fixture->tapSlot(PEN);
    EXPECT_EQ(zoomContainer()->numChildren(), 0) << "an item without a close-up shows none";

    // The bar is told first: the close-up is on it when the selection is announced.
    bool shownWhenAnnounced = false;
    // The check runs inside the announcement. Looking after the tap would not tell whether the
    // close-up was put up before or after it.
    inventory().addEventListener(event::ItemEvent::ITEM_SELECTED, [&](runtime::Event&) {
        shownWhenAnnounced = help->zoomView() && help->zoomView()->parent() == zoomContainer().get();
    });
    fixture->tapSlot(HELP);
    EXPECT_TRUE(shownWhenAnnounced);
    const view::base::ItemZoomViewPtr zoom = help->zoomView();
    ASSERT_TRUE(zoom);
    fixture->advance(SETTLE_MS);
    ASSERT_EQ(zoomContainer()->numChildren(), 1);
    EXPECT_EQ(zoomContainer()->getChildAt(0), zoom);
    EXPECT_EQ(zoom->alpha(), 1);
    // Measured in the stage's coordinates, the close-up may reach beyond the screen but must leave
    // no strip of it free.
    const runtime::Rectangle covered = zoom->getBounds(&fixture->stage());
    EXPECT_LE(covered.x, 0);
    EXPECT_LE(covered.y, 0);
    EXPECT_GE(covered.x + covered.width, fixture->stage().stageWidth());
    EXPECT_GE(covered.y + covered.height, fixture->stage().stageHeight());
    record->takeEvents();

    // It lies over the scene and the slots: a tap anywhere on them reaches the close-up.
    fixture->tap(*zoom);
    EXPECT_EQ(record->takeEvents(), Lines{"itemDeselected ItemHelp"});
    EXPECT_EQ(zoomContainer()->numChildren(), 1) << "the close-up fades out first";
    fixture->advance(SETTLE_MS);
    EXPECT_EQ(zoomContainer()->numChildren(), 0);
    // An invisible remainder of the close-up would still catch taps, so the scene has to be
    // reachable again.
    EXPECT_TRUE(fixture->reaches(*fixture->childView("pen")));
}

TEST_F(InventoryTest, ADeselectionAndAReselectionWithinTheFadeLeaveOneCloseUpShown) {
    start({.held = {HELP}});
    const ItemPtr help = inventory().itemByName(HELP);
    fixture->tapSlot(HELP);
    // Waits of 100 ms are shorter than the fade, so the close-up is caught first on its way in and
    // then on its way out.
    fixture->advance(100);
    fixture->tap(*help->zoomView());
    fixture->advance(100);
    // The close-up still covers the bar while it fades; a script selects the item again.
    inventory().selectItem(HELP);
    // Leaves time for the abandoned fade-out to end. It must not take away the close-up that the
    // second selection has brought back.
    fixture->advance(SETTLE_MS);
    ASSERT_EQ(zoomContainer()->numChildren(), 1);
    EXPECT_EQ(zoomContainer()->getChildAt(0), help->zoomView());
    EXPECT_EQ(help->zoomView()->alpha(), 1);
    EXPECT_TRUE(inventory().isSelectedItem(HELP));
}

TEST_F(InventoryTest, AUnitAddedToTheSelectedItemShowsItSelectedWithItsNewPictures) {
    start({.held = {HELP}});
    const ItemPtr help = inventory().itemByName(HELP);
    fixture->tapSlot(HELP);
    fixture->advance(SETTLE_MS);
    // The pictures for one unit, kept to show that both are replaced when the quantity becomes 2.
    const auto firstCloseUp = help->zoomView();
    const auto firstPicture = must(help->view()).image();

    // The quantity is part of the picture names, so the item now shows ItemHelp2 and
    // ItemHelp2Zoom, which prepare() registered. The selection is made anew for them.
    inventory().addItem(HELP);
    fixture->advance(SETTLE_MS);
    EXPECT_TRUE(inventory().isSelectedItemInQuantity(HELP, 2));
    EXPECT_FALSE(inventory().isSelectedItemInQuantity(HELP, 1));
    EXPECT_TRUE(inventory().isSelectedOneOfItems({PEN, HELP}));
    EXPECT_FALSE(inventory().isSelectedOneOfItems({PEN, LOADED_PEN}));
    // One child means that the earlier close-up has left and does not lie under the new one.
    ASSERT_EQ(zoomContainer()->numChildren(), 1);
    EXPECT_NE(help->zoomView(), firstCloseUp);
    EXPECT_EQ(zoomContainer()->getChildAt(0), help->zoomView());
    EXPECT_EQ(help->zoomView()->alpha(), 1);
    const view::base::ItemView& slot = must(help->view());
    EXPECT_NE(slot.image(), firstPicture);
    // The new slot picture has to come with its selection marks at full strength, as if it had
    // been tapped.
    EXPECT_EQ(must(slot.selectedBackground()).alpha(), 1);
    EXPECT_EQ(must(slot.imageOverlay()).alpha(), 1);

    // The new close-up deselects as the first did.
    fixture->tap(*help->zoomView());
    // An empty container afterwards shows that the tap handler was attached to the replacement as
    // well.
    fixture->advance(SETTLE_MS);
    EXPECT_EQ(zoomContainer()->numChildren(), 0);
    EXPECT_EQ(inventory().selectedItem(), nullptr);
}

TEST_F(InventoryTest, OnThePhoneAnItemAddedWhileThePanelIsOpenTakesItsSlotInTheOpenPanel) {
    start({.platform = GameSettings::PLATFORM_MOBILE, .held = {HELP}});
    // The cast to a reference throws if the platform setting did not lead to the phone's inventory
    // view, so the test cannot go on with the wrong one.
    auto& panel = dynamic_cast<view::mobile::InventoryMobileView&>(bar());
    EXPECT_FALSE(panel.isOpen());
    fixture->tap(*panel.iconContainer());
    ASSERT_TRUE(panel.isOpen());

    bool inThePanelWhenAnnounced = false;
    inventory().on<event::InventoryEvent>(event::InventoryEvent::ITEM_ADDED, [&](event::InventoryEvent& added) {
        // The slot must already be in the open panel when the item is announced, so that a
        // listener can use its place.
        inThePanelWhenAnnounced = must(added.addedItem->view()).parent() == panel.itemContainer().get();
    });
    inventory().addItem(PEN);
    EXPECT_EQ(record->takeEvents(), Lines{"itemAdded ItemPen"});
    EXPECT_TRUE(inThePanelWhenAnnounced);
    EXPECT_TRUE(panel.isOpen());
    fixture->advance(SETTLE_MS);
    const auto slot = fixture->slotView(PEN);
    EXPECT_EQ(slot->parent(), panel.itemContainer().get());
    // The handbook has position 0, so the pen belongs at position 1. The slot may still be moving
    // at first, hence the wait before its coordinates are compared.
    const runtime::Point second = panel.getItemViewPosition(1);
    EXPECT_EQ(slot->x(), second.x);
    EXPECT_EQ(slot->y(), second.y);

    // Selecting it leaves the panel open and puts its picture in place of the icon.
    fixture->tapSlot(PEN);
    EXPECT_EQ(record->takeEvents(), Lines{"itemSelected ItemPen"});
    EXPECT_TRUE(panel.isOpen());
    // One child means that the picture has replaced the icon and was not laid over it.
    ASSERT_EQ(panel.iconContainer()->numChildren(), 1);
    EXPECT_NE(panel.iconContainer()->getChildAt(0), nullptr);
    fixture->tapSlot(PEN);
    EXPECT_EQ(record->takeEvents(), Lines{"itemDeselected ItemPen"});
}

TEST_F(InventoryTest, AContinuedGameShowsTheHeldItemsAndTheSelectionAgain) {
    start({.held = {PEN, HELP}});
    fixture->tapSlot(HELP);
    // Uses up the pen and adds the bullets, so the saved order is handbook, bullets and there is a
    // used item to restore as well.
    inventory().removeItem(PEN);
    inventory().addItem(BULLETS);
    fixture->advance(SETTLE_MS);
    fixture->save();
    // The recorder belongs to the game that is about to go, so it is given up before the restart.
    record.reset();
    // It plays on the clock of the host that goes now.
    sounds.reset();

    fixture->restartAndContinue();
    // Checked without advancing the clock: the slots are in place when the continued start
    // returns.
    ASSERT_EQ(bar().itemContainer()->numChildren(), 2);
    EXPECT_EQ(bar().itemContainer()->getChildAt(0)->name(), HELP);
    EXPECT_EQ(bar().itemContainer()->getChildAt(1)->name(), BULLETS);
    EXPECT_TRUE(inventory().isSelectedItem(HELP));
    EXPECT_TRUE(inventory().wasUsedItem(PEN));
    // The close-up and the highlight need this time to reach their final state.
    fixture->advance(SETTLE_MS);
    const ItemPtr help = inventory().itemByName(HELP);
    ASSERT_EQ(zoomContainer()->numChildren(), 1);
    EXPECT_EQ(zoomContainer()->getChildAt(0), help->zoomView());
    // The selection comes back in full, with its mark on the slot and its close-up on screen,
    // although nobody has tapped the handbook in this game.
    EXPECT_EQ(help->view()->selectedBackground()->alpha(), 1);
}

}  // namespace
}  // namespace zorvi::model
