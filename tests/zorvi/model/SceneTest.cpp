// The scenes of the fixture game, played through the stage's pointer input on the virtual clock: which
// children take touches, the lines a touch says, the texts a hover shows, the movie's child order, and
// what a continued game keeps of the children's touchability.
#include "zorvi/model/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tavik/ManagedObjectContext.h"
#include "runtime/core/ByteArray.h"
#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "support/game/FixtureGame.h"
#include "zorvi/model/Dialog.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/FixturePlayTest.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/view/base/InventoryView.h"
#include "zorvi/view/base/SceneView.h"

namespace zorvi::model {
namespace {

using fixture::FixtureGame;
using gameplay::GameSettings;
using Lines = FixturePlayTest::Lines;

// The same names select a slot in the inventory and end the keys of the lines for that item, as in
// dialog_Hall_drawer_ItemPen.
constexpr const char* PEN = "ItemPen";
constexpr const char* BULLETS = "ItemBullets";

// The helpers are public because the steps in the tables call them through a SceneTest reference.
// TEST_F bodies belong to a derived class, which could not reach protected members that way.
class SceneTest : public FixturePlayTest {
public:
    // Lines added to the fixture's language file for the next start.
    std::string extraLines;

protected:
    // Replaces the English file with its old text followed by the extra lines. The line break
    // between them keeps the first extra line apart from a last line that may not end in one. With
    // nothing to add, the catalogue stays as it is.
    void prepare() override {
        if (extraLines.empty()) return;
        const auto& catalogue = fixture->assetManager();
        catalogue->addByteArray("English", runtime::ByteArray::fromText(catalogue->getByteArray("English")->text() + "\n" + extraLines));
    }

public:
    Game& game() const { return must(fixture->game()); }
    Scene& currentScene() const { return must(game().sceneNavigator()->currentScene()); }
    // A point on the scene where nothing takes the pointer: the middle of the lamp, which has no line.
    void moveAway() const {
        // This works only while the lamp has no description line: with one it would take the
        // pointer, and the bar would describe it instead of being cleared.
        const runtime::Point away = fixture->centreOf(*fixture->childView("lamp"));
        fixture->host().pointerMove(away.x, away.y);
    }
    // A point where a touch reaches the child of the current scene, which other children may partly
    // cover (the hall's drawer lies on its cabinet).
    runtime::Point pointOn(const std::string& child) const {
        const auto view = fixture->childView(child);
        const runtime::Rectangle bounds = view->getBounds(&fixture->stage());
        // Searches from the middle towards the lower right corner, row by row, in steps of a
        // twentieth of the child's size. The upper and left halves are not tried, so a child that
        // can be touched only there counts as unreachable.
        for (double fy = 0.5; fy < 1; fy += 0.05) {
            for (double fx = 0.5; fx < 1; fx += 0.05) {
                const runtime::Point at{bounds.x + bounds.width * fx, bounds.y + bounds.height * fy};
                // The hit must be the child's own view; one of another child lying on top moves
                // the search on.
                if (fixture->stage().input().targetAt(at) == view) return at;
            }
        }
        // ADD_FAILURE marks the test as failed but does not leave it, so the caller goes on with a
        // default point.
        ADD_FAILURE() << "No touch reaches " << child << ".";
        return {};
    }
};

// A way through the scenes, what is said and what the bar shows.
struct SceneCase {
    const char* name;
    // May be null, which leaves the fixture's settings unchanged.
    std::function<void(GameSettings&)> configure;
    // Items the player already has when the game starts.
    Lines held;
    std::function<void(SceneTest&)> play;
    Lines events;
    // The texts of the bar in the order they appeared, with "hidden" where it was cleared.
    Lines descriptions;
};

TEST_F(SceneTest, TouchesSayTheChildsLinesAndHoversDescribeIt) {
    auto tapChild = [](const char* child) {
        return [child](SceneTest& test) {
            // The point is looked up when the step runs, not when the table is built, because no
            // game has started by then. In a chain it also refers to the scene that the earlier
            // steps led to.
            const runtime::Point at = test.pointOn(child);
            test.fixture->host().tap(at.x, at.y);
        };
    };
    auto hover = [](const char* child) {
        return [child](SceneTest& test) {
            const runtime::Point at = test.pointOn(child);
            test.fixture->host().pointerMove(at.x, at.y);
        };
    };
    auto select = [](const char* item) { return [item](SceneTest& test) { test.fixture->tapSlot(item); }; };
    auto tapDialog = [](SceneTest& test) { test.fixture->tapDialog(); };
    auto away = [](SceneTest& test) { test.moveAway(); };
    // Needed between a touch that changes scenes and a touch in the new one: the note can be found
    // only once the drawer's close-up is the current scene.
    auto settle = [](SceneTest& test) { test.fixture->finishTransition(); };
    // Joins steps into one that runs them in order. The lambda keeps its own copy of the vector,
    // as the argument is gone before the case is played.
    auto then = [](std::vector<std::function<void(SceneTest&)>> steps) {
        return [steps](SceneTest& test) {
            for (const auto& step : steps) step(test);
        };
    };
    // Replaces the whole ignore list of the settings rather than adding to it.
    auto ignoring = [](Lines names) { return [names](GameSettings& settings) { settings.itemIgnoreProxies = names; }; };

    const std::vector<SceneCase> cases{
        // The scene's handler runs before the script's, which then takes the pen.
        {"a touch says the child's line", nullptr, {}, tapChild("pen"),
         {"dialogOpened dialog_Hall_pen", "lineShowed dialog_Hall_pen", "itemAdded ItemPen"}, {"Pen", "hidden"}},
        {"without the child's line its numbered series is said", nullptr, {},
         then({tapChild("drawer"), settle, tapChild("note"), tapDialog, tapDialog}),
         {"dialogOpened dialog_Drawer_note_1", "lineShowed dialog_Drawer_note_1", "lineHidden dialog_Drawer_note_1",
          "lineShowed dialog_Drawer_note_2", "lineHidden dialog_Drawer_note_2", "dialogClosed dialog_Drawer_note_2"},
         {"Drawer", "hidden", "Note", "hidden"}},
        {"a child with no line of any kind says nothing", nullptr, {}, tapChild("cabinet"), {}, {"Cabinet", "hidden"}},
        {"with an item selected the line for that item is said", nullptr, {PEN},
         then({select(PEN), tapChild("drawer")}),
         // The drawer's script zooms in, and every transition deselects.
         {"itemSelected ItemPen", "dialogOpened dialog_Hall_drawer_ItemPen", "lineShowed dialog_Hall_drawer_ItemPen",
          "itemDeselected ItemPen"},
         {"Empty pen gun", "Use empty pen gun on drawer", "Empty pen gun", "hidden"}},
        {"with an item selected the lines without it are not said", nullptr, {BULLETS},
         then({select(BULLETS), tapChild("pen")}), {"itemSelected ItemBullets", "itemAdded ItemPen"},
         {"Tiny bullets", "Use tiny bullets on pen", "Tiny bullets"}},
        {"an item without lines for the child says nothing and the bar returns to it", nullptr, {PEN},
         then({select(PEN), tapChild("cabinet"), away}), {"itemSelected ItemPen"},
         {"Empty pen gun", "Use empty pen gun on cabinet", "Empty pen gun"}},
        {"hovering and leaving with nothing selected", nullptr, {}, then({hover("cabinet"), away, hover("door"), away}), {},
         {"Cabinet", "hidden", "Door to the study", "hidden"}},
        {"a child in the ignore list keeps its own description", ignoring({"door"}), {PEN},
         then({select(PEN), hover("door"), away, hover("cabinet")}), {"itemSelected ItemPen"},
         {"Empty pen gun", "Door to the study", "Empty pen gun", "Use empty pen gun on cabinet"}},
        {"a child without a description line takes no touch", nullptr, {},
         [](SceneTest& test) {
             // pointOn would report a failure here, since no point reaches the lamp, so the touch
             // goes straight to its centre.
             const runtime::Point lamp = test.fixture->centreOf(*test.fixture->childView("lamp"));
             test.fixture->host().tap(lamp.x, lamp.y);
         },
         {}, {}},
    };
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a game of its own, so items taken and scenes entered in one do not carry
        // over to the next.
        start({.configure = c.configure, .held = c.held});
        c.play(*this);
        EXPECT_EQ(record->takeEvents(), c.events);
        EXPECT_EQ(record->takeDescriptions(), c.descriptions);
        stop();
    }
}

// The cabinet has no line in the fixture, so whatever is said comes from the lines each case adds.
// With the numbers 1 and 3 present, the search stops at the missing 2 and only the first is said.
TEST_F(SceneTest, ASeriesEndsAtItsFirstMissingNumberAndGivesWayToItsUnnumberedLine) {
    struct Case {
        const char* name;
        const char* lines;
        Lines held;
        Lines said;
    };
    const std::vector<Case> cases{
        {"a gap ends the series", "dialog_Hall_cabinet_1: \"One\"\ndialog_Hall_cabinet_3: \"Three\"\n", {},
         {"dialog_Hall_cabinet_1"}},
        {"the unnumbered line is said alone", "dialog_Hall_cabinet: \"Plain\"\ndialog_Hall_cabinet_1: \"One\"\n", {},
         {"dialog_Hall_cabinet"}},
        {"a series for the selected item", "dialog_Hall_cabinet_ItemPen_1: \"One\"\ndialog_Hall_cabinet_ItemPen_2: \"Two\"\n",
         {PEN}, {"dialog_Hall_cabinet_ItemPen_1", "dialog_Hall_cabinet_ItemPen_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before start, because prepare reads it while the game is being set up.
        extraLines = c.lines;
        start({.held = c.held});
        // Taps the slot of each held item, which selects it; with no items the touch is made with
        // nothing selected.
        for (const std::string& item : c.held) fixture->tapSlot(item);
        const runtime::Point cabinet = pointOn("cabinet");
        fixture->host().tap(cabinet.x, cabinet.y);
        Lines said;
        while (game().dialogManager()->hasDialogOpened()) {
            // The line is read before the tap that moves past it, so a series of two gives two
            // entries before the dialog closes. An open dialog without an active line would show
            // up as "none" instead of being passed over.
            said.push_back(game().dialogManager()->activeDialog()->activeLine().value_or("none"));
            fixture->tapDialog();
        }
        EXPECT_EQ(said, c.said);
        stop();
    }
}

TEST_F(SceneTest, WithoutAnIgnoreListNoChildIsIgnoredAndTheTraceSaysSo) {
    // An unset list differs from an empty one: it is allowed, but it is reported in the trace.
    start({.configure = [](GameSettings& settings) { settings.itemIgnoreProxies.reset(); }, .held = {PEN}});
    fixture->tapSlot(PEN);
    // Capturing starts after the item is selected, so the list holds only what the hover reports.
    runtime::Trace::Capture trace;
    fixture->hover(*fixture->childView("door"));
    // The door now joins the item in one sentence, whereas a door in the ignore list shows its own
    // description even with the pen selected.
    EXPECT_EQ(record->takeDescriptions(), (Lines{"Empty pen gun", "Use empty pen gun on door to the study"}));
    EXPECT_EQ(trace.lines(), Lines{"Scene Hall: no itemIgnoreProxies set; no child is ignored."});
}

TEST_F(SceneTest, TheChildrenStandInTheMoviesOrderAndOnlyDescribedOnesTakeTouches) {
    start();
    const Scene& hall = currentScene();
    const auto& view = must(hall.view());
    Lines names;
    for (int i = 0; i < view.numChildren(); ++i) names.push_back(view.getChildAt(i)->name());
    // Objects and hot spots interleaved as drawn; the backdrop is decoration.
    ASSERT_EQ(names.size(), 6u);
    // rfind with position 0 tests for a prefix. The backdrop has no name of its own in the movie,
    // so only the start of its generated name can be relied on.
    EXPECT_EQ(names[0].rfind("instance", 0), 0u) << names[0];
    EXPECT_EQ((Lines{names.begin() + 1, names.end()}), (Lines{"cabinet", "drawer", "pen", "lamp", "door"}));
    EXPECT_FALSE(hall.objectByName("lamp")->mouseEnabled());
    EXPECT_TRUE(hall.objectByName("cabinet")->mouseEnabled());
    EXPECT_TRUE(hall.hotSpotByName("door")->mouseEnabled());
    // The flags above belong to the model; these two checks ask the stage whether a touch really
    // arrives.
    EXPECT_TRUE(fixture->reaches(*fixture->childView("door")));
    EXPECT_FALSE(fixture->reaches(*fixture->childView("lamp")));
}

TEST_F(SceneTest, AContinuedGameDisablesChildrenWithoutALineAndKeepsTheOthersSavedState) {
    start();
    Scene& hall = currentScene();
    // Both flags are set against the fixture's lines: the lamp has none but is enabled, the
    // cabinet has one but is disabled. The save thus holds one value that must be overruled and
    // one that must survive.
    hall.objectByName("lamp")->mouseEnabled(true);
    hall.objectByName("cabinet")->mouseEnabled(false);
    fixture->save();
    // The record follows the game that is about to end, so it is dropped before the restart and a
    // new one is made for the continued game.
    record.reset();

    fixture->restartAndContinue();
    // hall refers to a scene of the game that has ended, so the current scene has to be fetched
    // again.
    Scene& restored = currentScene();
    EXPECT_TRUE(restored.loaded());
    // Loading can only take touchability away here: the lamp loses its saved true for want of a
    // line, while the cabinet keeps its saved false although it has one.
    EXPECT_FALSE(restored.objectByName("lamp")->mouseEnabled());
    EXPECT_FALSE(restored.objectByName("cabinet")->mouseEnabled());
    EXPECT_TRUE(restored.objectByName("pen")->mouseEnabled());
    EXPECT_FALSE(fixture->reaches(*fixture->childView("cabinet")));

    // The restored scene's handlers are in place again.
    record = std::make_unique<PlayRecord>(*fixture);
    fixture->tapChild("pen");
    EXPECT_EQ(record->takeEvents(), (Lines{"dialogOpened dialog_Hall_pen", "lineShowed dialog_Hall_pen", "itemAdded ItemPen"}));
}

TEST_F(SceneTest, AChildOrderNamingNoChildOfTheSceneIsAnError) {
    start();
    const auto& context = fixture->context();
    // The pen is a child of the hall, so its identifier is known to the context but not to the
    // scene built below.
    const auto stranger = currentScene().objectByName("pen");
    struct Case {
        const char* name;
        Tavik::ManagedObjectIdPtr id;
    };
    // The first identifier matches nothing, the second an existing object. Both must fail alike,
    // which shows that the order is resolved among the scene's own children and not across the
    // context.
    for (const Case& c : {Case{"nothing", std::make_shared<Tavik::ManagedObjectId>("id999999")},
                          Case{"another scene's child", stranger->contextId()}}) {
        SCOPED_TRACE(c.name);
        auto broken = context->createManagedObject<Scene>();
        broken->name("Broken");
        broken->width(1050);
        // The scene has no objects or hot spots, so this single entry is enough to make init fail.
        broken->childrenOrder()->push(c.id);
        try {
            broken->init(fixture->game());
            // Reached only if init returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "init accepted the child order";
        } catch (const runtime::StateError& error) {
            EXPECT_EQ(std::string(error.what()), "Scene Broken has no child with identifier " + c.id->objectId() + ".");
        }
    }
}

TEST_F(SceneTest, TheSceneIsScaledToTheWidthLeftBesideTheInventory) {
    struct Case {
        const char* platform;
        bool besideTheInventory;
    };
    // Only the television layout gives up width to the inventory; on tablet and mobile the scene
    // takes the full stage.
    for (const Case& c : {Case{GameSettings::PLATFORM_TABLET.c_str(), false}, Case{GameSettings::PLATFORM_MOBILE.c_str(), false},
                          Case{GameSettings::PLATFORM_TV.c_str(), true}}) {
        SCOPED_TRACE(c.platform);
        start({.platform = c.platform});
        const double screen = fixture->stage().stageWidth();
        // Nine tenths of the bar's background are taken off. With a stage 1000 wide and a
        // background of 200, 1000 - 180 = 820 remain, and the scale is 820 / 1050, about 0.78.
        const double available =
            c.besideTheInventory ? screen - 0.9 * game().inventory()->view()->backgroundWidth() : screen;
        // The game has only just started, so this also covers scenes that have not been entered:
        // the scale does not wait for a scene's first showing.
        for (const char* name : {"Hall", "Drawer", "Study"}) {
            const Scene& scene = must(game().sceneNavigator()->sceneByName(name));
            EXPECT_DOUBLE_EQ(scene.scaleX(), available / 1050) << name;
            // The height follows the width's factor, so the pictures keep their proportions.
            EXPECT_DOUBLE_EQ(scene.scaleY(), scene.scaleX()) << name;
        }
        stop();
    }
}

}  // namespace
}  // namespace zorvi::model
