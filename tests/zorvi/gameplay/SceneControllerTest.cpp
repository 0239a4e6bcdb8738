// The scene-script vocabulary on the fixture game's script room, each word attached by a test script on
// "init" and set off by the player's taps through the stage, on the virtual clock.
#include "zorvi/gameplay/SceneController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Timeline.h"
#include "runtime/sound/SoundPlayer.h"
#include "support/game/FixtureGame.h"
#include "support/game/RecordingSoundPlayer.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/util/Screen.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/InventoryView.h"
#include "zorvi/view/base/SceneNavigatorView.h"

namespace zorvi::gameplay {
namespace {

using fixture::FixtureGame;
using Names = std::vector<std::string>;

const std::string ROOM = FixtureGame::SCRIPT_ROOM;
// Longer than a scene object's fade or appearance.
constexpr double FADE_MS = 100;

// A script whose "init" attaches what the test gives it; on a new game it first sets the room's start.
class TestScript : public SceneController {
public:
    using Setup = std::function<void(SceneController&)>;

    // The listener hides the broken lamp before it runs the setup, so what the setup attaches
    // finds the room in its starting state. The setup is captured by value because it is needed
    // after the constructor has returned.
    explicit TestScript(Setup setup) {
        addEventListener(INIT, [this, setup](runtime::Event&) {
            ++inits;
            if (!scene()->loaded()) {
                hide("lampBroken");
                hide("lampBrokenArea");
            }
            if (setup) setup(*this);
        });
    }
    // Counts the "init" announcements, so that a test can tell one from several.
    int inits = 0;
};

class SceneControllerTest : public ::testing::Test {
protected:
    // Tablet is the default; the television fixture below passes its own platform. No game runs
    // until a test calls start(), so a test can prepare things such as a recording sound player
    // first.
    explicit SceneControllerTest(const std::string& platform = GameSettings::PLATFORM_TABLET)
        : fixture_(platform, {.withScriptRoom = true}) {}

    // Starts a new game in the script room with the script that the setup completes.
    void start(TestScript::Setup setup = {}) {
        // The last factory in the list is the script room's, which is why script() finds a
        // TestScript there. The factory and the first scene have to be set before startNewGame(),
        // or the game would start without them.
        fixture_.settings().sceneControllerClasses->back() = [setup] { return std::make_shared<TestScript>(setup); };
        fixture_.settings().firstScene = ROOM;
        fixture_.startNewGame();
    }

    model::Scene& room() { return *game().sceneNavigator()->sceneByName(ROOM); }
    // The static cast is only valid after start(), which puts a TestScript in the room.
    TestScript& script() { return static_cast<TestScript&>(*room().controller()); }
    model::Game& game() { return *fixture_.game(); }
    model::Inventory& inventory() { return *game().inventory(); }
    model::SceneObject& object(const std::string& name) { return *room().objectByName(name); }
    model::HotSpot& hotSpot(const std::string& name) { return *room().hotSpotByName(name); }
    // Picks the item up through the model, as a script would, and selects it with a tap on its slot.
    void holdAndSelect(const std::string& item) {
        // The check keeps an item that is already held from being added a second time, which would
        // upset the tests that compare quantities or expect the item to be used up by one use.
        if (!inventory().hasItem(item)) inventory().addItem(item, true);
        fixture_.tapSlot(item);
    }
    // What a player sees of a child: shown and taking touches.
    bool touchable(const std::string& name) { return fixture_.reaches(*fixture_.childView(name)); }
    // Gives 0 when the child's view is no movie clip. Frames count from 1, so 0 never passes for a
    // real frame.
    int frameOf(const std::string& name) {
        auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(fixture_.childView(name));
        return clip ? clip->currentFrame() : 0;
    }
    // Lists the items in the inventory's own order with their quantities, for example "ItemPen
    // x1", so that one comparison checks what is held, how many and in which order.
    Names held() {
        Names names;
        inventory().items()->each([&names](const Tavik::ManagedObjectPtr& item) {
            auto held = std::static_pointer_cast<model::Item>(item);
            names.push_back(held->name().value_or("") + " x" + std::to_string(held->quantity()));
        });
        return names;
    }

    FixtureGame fixture_;
};

TEST_F(SceneControllerTest, InitBindsTheScriptToItsSceneAndAnnouncesOnce) {
    start();
    EXPECT_EQ(script().inits, 1);
    // Compares addresses: the script must hold the very scene of the running game, not an equal
    // one. The lines below do the same for the game's managers.
    EXPECT_EQ(script().scene().get(), &room());
    EXPECT_EQ(script().game(), fixture_.game());
    EXPECT_EQ(script().inventory(), game().inventory());
    EXPECT_EQ(script().dialogManager(), game().dialogManager());
    EXPECT_EQ(script().sceneNavigator(), game().sceneNavigator());
    EXPECT_EQ(script().language(), game().language());
    EXPECT_EQ(script().assetManager(), game().assetManager());
    EXPECT_EQ(script().modalManager(), game().modalManager());
    EXPECT_EQ(script().descriptionManager(), game().descriptionManager());
    EXPECT_EQ(script().animationManager(), game().animationManager());
    // The start the script set on a new game.
    EXPECT_FALSE(object("lampBroken").visible());
    // For a hot spot, hiding means that it no longer takes touches, so mouseEnabled is checked
    // here and not visible.
    EXPECT_FALSE(hotSpot("lampBrokenArea").mouseEnabled());
}

TEST_F(SceneControllerTest, LooksUpObjectsAndHotSpotsByNameAcrossAllScenesInTheNavigatorsOrder) {
    start();
    // Two scenes each have a "safe". The order of the result matters as well: the second scene's
    // comes before the script room's.
    const auto safes = script().objectsByName("safe");
    ASSERT_EQ(safes.size(), 2u);
    EXPECT_EQ(safes[0], game().sceneNavigator()->sceneByName(FixtureGame::SECOND_SCENE)->objectByName("safe"));
    EXPECT_EQ(safes[1], room().objectByName("safe"));
    EXPECT_TRUE(script().objectsByName("nothing").empty());
    // The room's exit is an object, the study's a hot spot.
    const auto exits = script().hotSpotsByName("exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0], game().sceneNavigator()->sceneByName(FixtureGame::SECOND_SCENE)->hotSpotByName("exit"));
}

TEST_F(SceneControllerTest, ShowAndHideSwitchObjectsAtOnceOrByFadingAndHotSpotsByTouchability) {
    start();
    script().hide("box");
    EXPECT_FALSE(object("box").visible());
    // With the fade, the object is visible at once but starts from alpha 0; the alpha reaches 1
    // only as the clock advances.
    script().show("box", true);
    EXPECT_TRUE(object("box").visible());
    EXPECT_DOUBLE_EQ(object("box").alpha(), 0);
    fixture_.advance(FADE_MS);
    EXPECT_DOUBLE_EQ(object("box").alpha(), 1);
    // Fading out runs the other way round: the object stays visible during the fade and is
    // switched off at its end.
    script().hide("box", true);
    EXPECT_TRUE(object("box").visible());
    fixture_.advance(FADE_MS);
    EXPECT_FALSE(object("box").visible());

    // A hot spot switched off with setObject can be switched on again with show, so both act on
    // the same touchability.
    script().setObject("vent", false);
    EXPECT_FALSE(touchable("vent"));
    script().show("vent");
    EXPECT_TRUE(touchable("vent"));
}

TEST_F(SceneControllerTest, TakeFadesTheObjectInEveryScenePicksTheItemsUpAndDetachesItself) {
    int completed = 0;
    // Both takes count into the same variable, so it reads 1 after the box and 2 after the safe.
    // The empty predicate lets every tap through.
    start([&completed](SceneController& script) {
        script.actionTake("box", "ItemPen", {}, [&completed] { ++completed; });
        script.actionTakeMultiple("safe", {"ItemBullets", "ItemHelp"}, {}, [&completed] { ++completed; });
    });
    // On the area, which the take then disables.
    fixture_.tapChild("boxArea");
    fixture_.advance(FADE_MS);
    EXPECT_EQ(held(), Names{"ItemPen x1"});
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(object("box").visible());
    EXPECT_FALSE(hotSpot("boxArea").mouseEnabled());

    // On the object itself, fading the study's safe too; the items in order.
    fixture_.tapChild("safe");
    fixture_.advance(FADE_MS);
    EXPECT_EQ(held(), (Names{"ItemPen x1", "ItemBullets x1", "ItemHelp x1"}));
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(object("safe").visible());
    EXPECT_FALSE(game().sceneNavigator()->sceneByName(FixtureGame::SECOND_SCENE)->objectByName("safe")->visible());

    // Shown and touchable again, the children take nothing more: the takes went with their first run.
    script().show("box");
    script().show("boxArea");
    script().show("safe");
    object("safe").alpha(1);
    fixture_.tapChild("boxArea");
    fixture_.tapChild("safe");
    fixture_.advance(FADE_MS);
    EXPECT_EQ(held(), (Names{"ItemPen x1", "ItemBullets x1", "ItemHelp x1"}));
    // A take still attached would have raised the count to 3 or more and hidden the box again.
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(object("box").visible());
}

TEST_F(SceneControllerTest, ATakeWhosePredicateFailsStaysArmedUntilItPasses) {
    start([](SceneController& script) {
        script.actionTake("coin", "ItemPen", script.predicateItemInInventory("ItemHelp"));
    });
    fixture_.tapChild("coin");
    fixture_.advance(FADE_MS);
    // A refused take changes nothing: no item is added, and the coin can still be tapped for the
    // second try below.
    EXPECT_EQ(held(), Names{});
    EXPECT_TRUE(touchable("coin"));

    inventory().addItem("ItemHelp", true);
    fixture_.tapChild("coin");
    fixture_.advance(FADE_MS);
    // ItemHelp is still there after the take, because predicateItemInInventory only looks at the
    // inventory and uses nothing up.
    EXPECT_EQ(held(), (Names{"ItemHelp x1", "ItemPen x1"}));
    EXPECT_FALSE(object("coin").visible());
}

TEST_F(SceneControllerTest, FlipFadesTheTargetOutAndItsSuccessorInWithTheirAreas) {
    int completed = 0;
    start([&completed](SceneController& script) {
        script.actionFlip("lamp", std::string("lampBroken"), {}, [&completed] { ++completed; });
    });
    fixture_.tapChild("lampArea");
    // Checked before the clock moves: the successor is visible from the start of the flip, while
    // the lamp is gone only after the fade.
    EXPECT_TRUE(object("lampBroken").visible());
    fixture_.advance(FADE_MS);
    EXPECT_FALSE(object("lamp").visible());
    EXPECT_FALSE(hotSpot("lampArea").mouseEnabled());
    EXPECT_TRUE(object("lampBroken").visible());
    EXPECT_DOUBLE_EQ(object("lampBroken").alpha(), 1);
    EXPECT_TRUE(touchable("lampBrokenArea"));
    EXPECT_EQ(completed, 1);

    // Detached: the lamp's area enabled again does not flip a second time.
    script().show("lampArea");
    // With its area off, the broken lamp cannot catch the tap that is meant for the lamp's area.
    script().hide("lampBrokenArea");
    fixture_.tapChild("lampArea");
    fixture_.advance(FADE_MS);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(object("lampBroken").visible());
}

TEST_F(SceneControllerTest, UseRunsItsActionThenOnCompleteAtEveryPassingTouch) {
    Names ran;
    start([&ran](SceneController& script) {
        // Unlike a take or a flip, a use stays attached after it has run, so the same panel can be
        // used again.
        script.actionUse(
            "panel", [&ran] { ran.push_back("action"); }, script.predicateItem("ItemPen"),
            [&ran] { ran.push_back("complete"); });
    });
    fixture_.tapChild("panel");
    // No pen is selected yet, so the predicate fails, and neither the action nor the completion
    // callback runs.
    EXPECT_EQ(ran, Names{});

    holdAndSelect("ItemPen");
    fixture_.tapChild("panel");
    EXPECT_EQ(ran, (Names{"action", "complete"}));
    // predicateItem consumed the pen it tested for.
    EXPECT_FALSE(inventory().hasItem("ItemPen"));

    // The first use took the pen away, so it has to be added and selected anew before the panel
    // accepts a second touch.
    holdAndSelect("ItemPen");
    fixture_.tapChild("panel");
    EXPECT_EQ(ran, (Names{"action", "complete", "action", "complete"}));
}

TEST_F(SceneControllerTest, ItemPredicatesInsideAndConsumeOrDeselectOnlyOnceTheWholePredicatePassed) {
    int used = 0;
    start([&used](SceneController& script) {
        // The item predicate stands first on purpose for this test: its own test passes before the
        // vent's fails. An item predicate that used up the pen while testing would therefore lose
        // it on the refused tap.
        script.actionUse("panel", [&used] { ++used; },
                         script.predicateAnd({script.predicateItem("ItemPen"), script.predicateEnabled("vent")}));
        script.actionUse("lever", [&used] { ++used; },
                         script.predicateAnd({script.predicateItemMultiuse("ItemBullets"), script.predicateEnabled("vent")}));
    });
    script().hide("vent");
    holdAndSelect("ItemPen");
    fixture_.tapChild("panel");
    EXPECT_EQ(used, 0);
    EXPECT_TRUE(inventory().hasItem("ItemPen"));
    EXPECT_TRUE(inventory().isSelectedItem("ItemPen"));

    script().show("vent");
    // The pen is still selected from before, so the same tap now passes both parts, and only then
    // is the pen consumed.
    fixture_.tapChild("panel");
    EXPECT_EQ(used, 1);
    EXPECT_FALSE(inventory().hasItem("ItemPen"));

    script().hide("vent");
    holdAndSelect("ItemBullets");
    fixture_.tapChild("lever");
    EXPECT_EQ(used, 1);
    EXPECT_TRUE(inventory().isSelectedItem("ItemBullets"));
    script().show("vent");
    fixture_.tapChild("lever");
    EXPECT_EQ(used, 2);
    // The multiuse variant keeps the item and only clears the selection, where predicateItem on
    // the panel removed the pen.
    EXPECT_TRUE(inventory().hasItem("ItemBullets"));
    EXPECT_EQ(inventory().selectedItem(), nullptr);
}

TEST_F(SceneControllerTest, PredicatesTestTheSelectionTheInventoryAndTheRoomsChildren) {
    start();
    SceneController& s = script();
    inventory().addItem("ItemPen", true);
    inventory().addItem("ItemHelp", true);
    // The cases rest on this state: the pen is held and selected, ItemHelp is held but not
    // selected, ItemBullets is not held, and the box and the vent are off.
    fixture_.tapSlot("ItemPen");
    script().hide("box");
    script().hide("vent");
    struct Case {
        const char* what;
        SceneController::Predicate predicate;
        bool passes;
    };
    const Case cases[] = {
        {"predicateNotItem of the selected item", s.predicateNotItem("ItemPen"), false},
        {"predicateNotItem of another item", s.predicateNotItem("ItemHelp"), true},
        {"predicateItem of the selected item, held once, asked twice", s.predicateItem("ItemPen", 2), false},
        {"predicateItemMultiuse of an item held but not selected", s.predicateItemMultiuse("ItemHelp"), false},
        {"predicateItemInInventory, once", s.predicateItemInInventory("ItemHelp"), true},
        {"predicateItemInInventory, twice", s.predicateItemInInventory("ItemHelp", 2), false},
        {"predicateItemNotInInventory of a held item", s.predicateItemNotInInventory("ItemHelp"), false},
        {"predicateItemNotInInventory of another", s.predicateItemNotInInventory("ItemBullets"), true},
        {"predicateEnabled of a shown object", s.predicateEnabled("coin"), true},
        {"predicateEnabled of a hidden object", s.predicateEnabled("box"), false},
        {"predicateEnabled of an object, not its touchability", s.predicateEnabled("lamp"), true},
        {"predicateEnabled of an enabled hot spot", s.predicateEnabled("toHall"), true},
        {"predicateEnabled of a disabled hot spot", s.predicateEnabled("vent"), false},
        {"predicateEnabled of no child", s.predicateEnabled("nothing"), false},
        {"predicateDisabled of a hidden object", s.predicateDisabled("box"), true},
        {"predicateDisabled of no child", s.predicateDisabled("nothing"), true},
        {"predicateMultiple, all held", s.predicateMultiple({"ItemPen", "ItemHelp"}, [&s](const std::string& item) {
             return s.predicateItemInInventory(item);
         }), true},
        {"predicateMultiple, one not held", s.predicateMultiple({"ItemPen", "ItemBullets"}, [&s](const std::string& item) {
             return s.predicateItemInInventory(item);
         }), false},
        {"predicateAnd of nothing", s.predicateAnd({}), true},
        {"predicateAnd with an empty entry", s.predicateAnd({{}, s.predicateEnabled("coin")}), true},
    };
    // The cases run one after another on the same inventory, so an effect in one would disturb
    // those after it. predicateItem and predicateItemMultiuse, which have effects when they pass,
    // appear only in cases that fail.
    for (const Case& c : cases) EXPECT_EQ(c.predicate(), c.passes) << c.what;
    // None of them had an effect.
    EXPECT_TRUE(inventory().isSelectedItem("ItemPen"));
    EXPECT_EQ(held(), (Names{"ItemPen x1", "ItemHelp x1"}));
}

TEST_F(SceneControllerTest, ToggleSwitchesObjectsWithTheirOpacityAndHotSpotsTouchability) {
    // One action handles both kinds of children: "light" is an object and "vent" a hot spot. Each
    // tap reverses both, so the second brings back the starting state.
    start([](SceneController& script) { script.actionUse("switch", script.actionToggle({"light", "vent"})); });
    fixture_.tapChild("switch");
    EXPECT_FALSE(object("light").visible());
    EXPECT_DOUBLE_EQ(object("light").alpha(), 0);
    EXPECT_FALSE(touchable("vent"));
    fixture_.tapChild("switch");
    EXPECT_TRUE(object("light").visible());
    EXPECT_DOUBLE_EQ(object("light").alpha(), 1);
    EXPECT_TRUE(touchable("vent"));
}

TEST_F(SceneControllerTest, EnableAndDisableShowObjectsAndEnableTheirAreas) {
    start([](SceneController& script) {
        // The two predicates are opposites, so the lever works only while the box is shown and the
        // switch only while it is hidden. The lists name only the objects; boxArea and lampArea
        // have to follow by themselves.
        script.actionUse("lever", script.actionDisable({"box", "lamp"}), script.predicateEnabled("box"));
        script.actionUse("switch", script.actionEnable({"box", "lamp"}), script.predicateDisabled("box"));
    });
    fixture_.tapChild("lever");
    EXPECT_FALSE(object("box").visible());
    EXPECT_FALSE(hotSpot("boxArea").mouseEnabled());
    EXPECT_FALSE(object("lamp").visible());
    EXPECT_FALSE(hotSpot("lampArea").mouseEnabled());
    fixture_.tapChild("switch");
    EXPECT_TRUE(object("box").visible());
    EXPECT_TRUE(touchable("boxArea"));
    EXPECT_TRUE(touchable("lampArea"));
}

TEST_F(SceneControllerTest, MadeActionsAddItemsSaySoundAndDeselectInTheirOrder) {
    fixture::RecordingSoundPlayer sounds(fixture_.host());
    start([](SceneController& script) {
        // The empty entry in the list must be passed over without breaking the chain: the actions
        // after it still run.
        script.actionUse("lever", script.actionMultiple({script.actionDeselectItem(), {}, script.actionAddItem("ItemHelp"),
                                                         script.actionSound("PenLoad"),
                                                         script.actionDialog({"dialog_Drawer_note_1", "dialog_Hall_pen"})}));
        script.actionUse("switch", script.actionMultiple({script.actionAddItem("ItemBullets")},
                                                         script.predicateItemInInventory("ItemPen")));
    });
    holdAndSelect("ItemPen");
    // Drops whatever was played while the game started and the pen was picked up, so that only the
    // lever's sounds remain.
    sounds.started.clear();
    fixture_.tapChild("lever");
    EXPECT_EQ(inventory().selectedItem(), nullptr);
    EXPECT_TRUE(inventory().hasItem("ItemHelp"));
    // PickUpItem comes from adding ItemHelp, and it precedes PenLoad because the item's action
    // stands before the sound's in the list.
    EXPECT_EQ(sounds.started, (Names{"PickUpItem", "PenLoad"}));
    ASSERT_TRUE(game().dialogManager()->hasDialogOpened());
    EXPECT_EQ(game().dialogManager()->activeDialog()->activeLine(), "dialog_Drawer_note_1");
    fixture_.tapDialog();
    EXPECT_EQ(game().dialogManager()->activeDialog()->activeLine(), "dialog_Hall_pen");
    // The second tap closes the dialogue after its last line, before the room is tapped again.
    fixture_.tapDialog();

    // Without the pen, the predicate given to actionMultiple fails, and the tap on the switch adds
    // no bullets.
    inventory().removeItem("ItemPen");
    fixture_.tapChild("switch");
    EXPECT_FALSE(inventory().hasItem("ItemBullets"));
}

TEST_F(SceneControllerTest, MoveAndZoomLeadToTheNamedScenesWhileTheirPredicatesPass) {
    start([](SceneController& script) {
        // The final false turns the fade off, which is why the scene's name can be checked right
        // after the tap, without finishing a transition first.
        script.actionZoom("closeUp", FixtureGame::CLOSE_UP, {}, false);
        script.actionMove("toHall", FixtureGame::FIRST_SCENE, script.predicateItemInInventory("ItemHelp"));
    });
    fixture_.tapChild("closeUp");
    EXPECT_EQ(game().sceneNavigator()->currentSceneName(), FixtureGame::CLOSE_UP);
    fixture_.tapBackButton();
    EXPECT_EQ(game().sceneNavigator()->currentSceneName(), ROOM);

    fixture_.tapChild("toHall");
    // Finishing a transition here makes the check a real one: a move wrongly begun would have
    // arrived by now.
    fixture_.finishTransition();
    EXPECT_EQ(game().sceneNavigator()->currentSceneName(), ROOM);
    inventory().addItem("ItemHelp", true);
    fixture_.tapChild("toHall");
    fixture_.finishTransition();
    EXPECT_EQ(game().sceneNavigator()->currentSceneName(), FixtureGame::FIRST_SCENE);
}

TEST_F(SceneControllerTest, AMoveToASceneNoSceneBearsPassesTheNavigatorsError) {
    // Attaching the move raises nothing, since the name is only looked up when the tap sets the
    // move off. The error then has to pass through the tap's event handling to reach the test.
    start([](SceneController& script) { script.actionMove("toHall", "Nowhere"); });
    try {
        fixture_.tapChild("toHall");
        ADD_FAILURE() << "moved";
    } catch (const runtime::Error& error) {
        EXPECT_EQ(std::string(error.what()), "Scene with name Nowhere does not exist.");
    }
}

TEST_F(SceneControllerTest, DialogCloseActsOnceOnTheFirstPassingDialogueWhoseLastLineMatches) {
    Names closes;
    start([&closes](SceneController& script) {
        // The braces list alternatives, so the pattern matches dialog_ScriptRoom_radio_1 and
        // dialog_ScriptRoom_radio_2.
        script.actionOnDialogClose("dialog_ScriptRoom_radio_{1|2}", [&closes] { closes.push_back("radio"); },
                                   script.predicateItemInInventory("ItemHelp"));
    });
    const auto hearRadio = [this] {
        fixture_.tapChild("radio");
        fixture_.tapDialog();
        fixture_.tapDialog();
    };
    // The predicate fails: ignored, and still listening.
    hearRadio();
    EXPECT_EQ(closes, Names{});
    inventory().addItem("ItemHelp", true);
    // Another line closing does not match.
    game().dialogManager()->addLine("dialog_Hall_pen");
    game().dialogManager()->showLines();
    fixture_.tapDialog();
    EXPECT_EQ(closes, Names{});
    // The radio's series closes on its second line, one expansion of the pattern.
    hearRadio();
    EXPECT_EQ(closes, Names{"radio"});
    // The same dialogue closes again, but the action went with its first run, so the list stays at
    // one entry.
    hearRadio();
    EXPECT_EQ(closes, Names{"radio"});
}

TEST_F(SceneControllerTest, ACombinationLockOpensOnceEveryButtonShowsItsFrameAndDisablesItsButtons) {
    fixture::RecordingSoundPlayer sounds(fixture_.host());
    int opened = 0;
    start([&opened](SceneController& script) {
        // The numbers are the frames wanted of dial1, dial2 and dial3 in turn. With false, the
        // dials are themselves the buttons, without separate areas.
        script.actionCombinationLock("dial", {2, 1, 3}, false, {}, [&opened] { ++opened; }, std::string("PenLoad"));
    });
    sounds.started.clear();
    const auto press = [this](const std::string& button) {
        fixture_.tapChild(button);
        fixture_.advance(1);
    };
    // The middle button wraps from its last frame to the first.
    press("dial2");
    press("dial2");
    EXPECT_EQ(frameOf("dial2"), 3);
    press("dial2");
    EXPECT_EQ(frameOf("dial2"), 1);
    press("dial1");
    press("dial3");
    // Five presses have brought the dials to 2, 1 and 2. The last is one short of its 3, so the
    // lock stays shut and the buttons stay live.
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(touchable("dial3"));
    press("dial3");
    EXPECT_EQ((std::vector<int>{frameOf("dial1"), frameOf("dial2"), frameOf("dial3")}), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(opened, 1);
    // One sound for each press: three on dial2, one on dial1 and two on dial3 make six. Opening
    // the lock adds none.
    EXPECT_EQ(sounds.started, Names(6, "PenLoad"));
    for (const std::string dial : {"dial1", "dial2", "dial3"}) {
        EXPECT_FALSE(object(dial).mouseEnabled()) << dial;
        EXPECT_FALSE(touchable(dial)) << dial;
    }
    // The frames are the model's too, so a save keeps them.
    fixture_.advance(100);
    EXPECT_EQ(object("dial3").currentFrame(), 3);
}

TEST_F(SceneControllerTest, ACombinationLockWithAreasTurnsTheObjectsAndDisablesTheAreas) {
    int opened = 0;
    start([&opened](SceneController& script) {
        // With true, the taps go to wheelArea1 and wheelArea2, which turn wheel1 and wheel2. The
        // predicate guards every press, not just the opening.
        script.actionCombinationLock("wheel", {3, 2}, true, script.predicateItemNotInInventory("ItemHelp"),
                                     [&opened] { ++opened; });
    });
    inventory().addItem("ItemHelp", true);
    fixture_.tapChild("wheelArea1");
    fixture_.advance(1);
    // While ItemHelp is held the press is refused, so the wheel has not turned from its first
    // frame.
    EXPECT_EQ(frameOf("wheel1"), 1);
    inventory().removeItem("ItemHelp");
    // Two presses take wheel1 from 1 to 3 and one takes wheel2 from 1 to 2, which is the
    // combination {3, 2}.
    for (const std::string area : {"wheelArea1", "wheelArea1", "wheelArea2"}) {
        fixture_.tapChild(area);
        fixture_.advance(1);
    }
    EXPECT_EQ(frameOf("wheel1"), 3);
    EXPECT_EQ(frameOf("wheel2"), 2);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(hotSpot("wheelArea1").mouseEnabled());
    EXPECT_FALSE(hotSpot("wheelArea2").mouseEnabled());
    // Only the areas were the buttons, so only they are disabled; the wheel itself keeps its
    // setting.
    EXPECT_TRUE(object("wheel1").mouseEnabled());
}

// A timeline of five frames that puts nothing on them. It only gives the clip a length, so that a
// script can be set on the last frame.
class CountedFrames : public runtime::Timeline {
public:
    int totalFrames() const override { return 5; }
    void applyFrame(runtime::MovieClip&, int) override {}
};

// An outro that stops itself and announces "complete" on its last frame.
runtime::MovieClipPtr makeOutro() {
    auto clip = std::make_shared<runtime::MovieClip>(std::make_shared<CountedFrames>());
    clip->graphics().beginFill(0);
    clip->graphics().drawRect(0, 0, 640, 480);
    clip->graphics().endFill();
    // The script is stored in the clip itself. Capturing the shared pointer there would make the
    // clip own itself and never be freed, so the script holds a plain pointer, valid for as long
    // as the clip that runs it.
    runtime::MovieClip* raw = clip.get();
    clip->addFrameScript(5, [raw] {
        // Stopping first keeps the clip on frame 5, so it does not start over and announce
        // "complete" again.
        raw->stop();
        runtime::Event complete(AnimationManager::COMPLETE);
        raw->dispatchEvent(complete);
    });
    return clip;
}

TEST_F(SceneControllerTest, AnExitWithAnOutroLocksInputAtOnceAndRemovesTheGameWhenTheOutroHasPlayed) {
    // The exit is given the function and not a finished clip, so the outro can be made when it is
    // needed.
    start([](SceneController& script) { script.actionExit("exit", makeOutro); });
    fixture_.save();
    // Played without end, so the music can only fall silent because the exit stopped it.
    const runtime::SoundPlaybackPtr music = runtime::SoundPlayer::current().play("PickUpItem", 1, runtime::SoundPlayer::FOREVER);
    fixture_.tapChild("exit");
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(game().animationManager()->isPlaying());
    EXPECT_FALSE(fixture_.reaches(*fixture_.childView("coin")));
    // During the outro the game is still on the stage; it is removed only after "complete" has
    // been announced.
    EXPECT_NE(game().view()->parent(), nullptr);
    fixture_.advance(1000);
    EXPECT_FALSE(game().animationManager()->isPlaying());
    EXPECT_EQ(game().view()->parent(), nullptr);
}

TEST_F(SceneControllerTest, AnExitWithoutAnOutroRemovesTheGameAtOnce) {
    start([](SceneController& script) { script.actionExit("exit"); });
    // The clock is not advanced after this tap, so the checks below show that the removal waits
    // for nothing.
    fixture_.tapChild("exit");
    EXPECT_EQ(game().view()->parent(), nullptr);
    EXPECT_FALSE(game().animationManager()->isPlaying());
}

class SceneControllerTvTest : public SceneControllerTest {
protected:
    // Changes only the platform; start() and the helpers work as on the tablet.
    SceneControllerTvTest() : SceneControllerTest(GameSettings::PLATFORM_TV) {}
};

TEST_F(SceneControllerTvTest, OnTheTelevisionTheHotSpotRightMovesAgainstTheInventoryColumn) {
    start();
    model::HotSpot& right = hotSpot("right");
    const double scale = room().scaleX();
    // Computed in screen units: the spot's right edge touches the column, so its scaled width is
    // taken off as well. Dividing by the scale then gives the scene's units. For example, with a
    // screen of 1000, a column of 100, a width of 80 and a scale of 0.5, left is 1000 - 100 - 40 =
    // 860 and x is 1720.
    const double left = util::Screen::width() - inventory().view()->backgroundWidth() - right.width() * scale;
    // The room's view stood at the origin when its script was bound: its own scale alone converts.
    EXPECT_NEAR(right.x(), left / scale, 1e-9);
    EXPECT_NEAR(right.y(), 0, 1e-9);
    // The child's view has to follow the model, or the player would still find the spot at its old
    // place.
    EXPECT_DOUBLE_EQ(fixture_.childView("right")->x(), right.x());
}

}  // namespace
}  // namespace zorvi::gameplay
