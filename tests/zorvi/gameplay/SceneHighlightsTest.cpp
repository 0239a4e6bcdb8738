// The scene's focus area, played with the remote control's arrows and Enter on the fixture's television
// game: where the marks stand, which mark each arrow reaches from each mark and where it stops, taps by
// Enter, marks that follow the scene's children, and arrivals in other scenes, with and without fades.
#include "zorvi/gameplay/SceneHighlights.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game/FixtureScripts.h"
#include "zorvi/event/HighlightsEvent.h"
#include "zorvi/gameplay/RemoteControlPlay.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/util/Screen.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/InventoryView.h"
#include "zorvi/view/base/SceneNavigatorView.h"

namespace zorvi::gameplay {
namespace {

using event::HighlightsEvent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string ENTRY = SceneHighlights::INVENTORY_SELECTION_HIGHLIGHT;

// The fixture's hall without its cabinet, whose mark lies on the drawer's (which of the two is nearer
// the centre is a matter of rounding), and with its drawer zoomed into with or without a fade.
class Hall : public SceneController {
public:
    explicit Hall(bool fadingZoom) {
        addEventListener(INIT, [this, fadingZoom](runtime::Event&) {
            scene()->objectByName("cabinet")->mouseEnabled(false);
            actionTake("pen", "ItemPen");
            actionZoom("drawer", "Drawer", {}, fadingZoom);
            actionMove("door", "Study");
        });
    }
};

// The hall of startInHall with its pen put just right of and below the drawer's middle, as the cell's
// cat lies by its hole.
class HallWithThePenByTheDrawer : public Hall {
public:
    HallWithThePenByTheDrawer() : Hall(true) {
        addEventListener(INIT, [this](runtime::Event&) {
            auto& pen = *scene()->objectByName("pen");
            const auto& drawer = *scene()->hotSpotByName("drawer");
            pen.x(drawer.x() + drawer.width() / 2 + 10 - pen.width() / 2);
            pen.y(drawer.y() + drawer.height() / 2 + 20 - pen.height() / 2);
        });
    }
};

// The hall of startInHall with its door laid exactly over its drawer.
class HallWithTheDoorOnTheDrawer : public Hall {
public:
    HallWithTheDoorOnTheDrawer() : Hall(true) {
        addEventListener(INIT, [this](runtime::Event&) {
            auto& door = *scene()->hotSpotByName("door");
            const auto& drawer = *scene()->hotSpotByName("drawer");
            door.x(drawer.x());
            door.y(drawer.y());
            door.width(drawer.width());
            door.height(drawer.height());
        });
    }
};

// A hall in which nothing takes a tap.
class EmptyHall : public SceneController {
public:
    EmptyHall() {
        addEventListener(INIT, [this](runtime::Event&) {
            for (const std::string name : {"cabinet", "pen"}) scene()->objectByName(name)->mouseEnabled(false);
            for (const std::string name : {"drawer", "door"}) scene()->hotSpotByName(name)->mouseEnabled(false);
        });
    }
};

class SceneHighlightsTest : public RemoteControlPlay {
protected:
    // The hall's marks are then pen (left), drawer (middle, lower) and door (right); the cursor starts on
    // the drawer, the mark nearest the screen's centre.
    void startInHall(const Names& held = {}, bool fadingZoom = true) {
        start([fadingZoom](GameSettings& settings) {
            (*settings.sceneControllerClasses)[0] = [fadingZoom] { return std::make_shared<Hall>(fadingZoom); };
        }, held);
        takePointerEvents();
    }

    SceneHighlights& area() const { return *hub().sceneHighlights(); }
    const std::string& selected() const { return area().selectedName(); }

    void expectCursorOn(const std::string& mark) const {
        const runtime::Point cursor = cursorCentre();
        const runtime::Point target = sceneMarkCentre(mark);
        EXPECT_NEAR(cursor.x, target.x, 1e-6) << mark;
        EXPECT_NEAR(cursor.y, target.y, 1e-6) << mark;
    }

    std::string backButtonName() const { return game().sceneNavigator()->view()->backButton()->name(); }
};

TEST_F(SceneHighlightsTest, MarksStandOnWhatTakesATapAndTheCursorStartsOnTheMarkNearestTheCentre) {
    startInHall();
    // No mark for the decoration, the lamp without a line, the cabinet made untouchable or the hidden
    // back button; the entry mark comes last.
    EXPECT_THAT(sceneMarks(), ElementsAre("pen", "drawer", "door", ENTRY));
    for (const std::string name : {"pen", "drawer", "door"}) {
        const runtime::Point mark = sceneMarkCentre(name);
        const runtime::Point target = centreOnStage(*fixture->childView(name));
        EXPECT_NEAR(mark.x, target.x, 0.5) << name;
        EXPECT_NEAR(mark.y, target.y, 0.5) << name;
    }
    const auto& marks = *hub().view()->sceneHighlights();
    const auto entry = marks.getChildByName(ENTRY);
    EXPECT_EQ(entry->alpha(), 0);
    const runtime::Point column = sceneMarkCentre(ENTRY);
    EXPECT_DOUBLE_EQ(column.x, util::Screen::width() - game().inventory()->view()->backgroundWidth() / 2);
    EXPECT_DOUBLE_EQ(column.y, util::Screen::height() / 2);
    for (int index = 0; index < marks.numChildren(); ++index) {
        const auto mark = std::dynamic_pointer_cast<runtime::MovieClip>(marks.getChildAt(index));
        EXPECT_FALSE(mark->mouseEnabled() || mark->mouseChildren()) << mark->name() << " would take touches";
    }

    // The layer lies in the game's top layer with the cursor above the marks, on the drawer, hovered.
    EXPECT_EQ(hub().view()->parent(), game().view()->highlightsContainer().get());
    EXPECT_EQ(hub().view()->getChildAt(hub().view()->numChildren() - 1), hub().view()->navigator());
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::SCENE_HIGHLIGHTS);
    EXPECT_EQ(selected(), "drawer");
    expectCursorOn("drawer");
}

struct ArrowCase {
    // Keys that bring the cursor to the mark the case starts from, from the drawer.
    std::vector<std::uint32_t> path;
    std::uint32_t key;
    // The selected mark after the key.
    std::string selected;
    std::vector<std::string> pointerEvents;
    std::string activeArea = HighlightsEvent::SCENE_HIGHLIGHTS;
};

TEST_F(SceneHighlightsTest, EachArrowReachesTheBestMarkInItsDirectionAndStopsAtTheEdges) {
    const std::vector<ArrowCase> cases{
        // From the drawer, in the middle and lowest.
        {{}, LEFT, "pen", {"out drawer", "over pen"}},
        {{}, UP, "pen", {"out drawer", "over pen"}},
        {{}, RIGHT, "door", {"out drawer", "over door"}},
        {{}, DOWN, "drawer", {}},
        // From the pen, the leftmost and highest.
        {{LEFT}, LEFT, "pen", {}},
        {{LEFT}, UP, "pen", {}},
        {{LEFT}, DOWN, "drawer", {"out pen", "over drawer"}},
        {{LEFT}, RIGHT, "drawer", {"out pen", "over drawer"}},
        // From the door, the rightmost: Right reaches the column, and the door stays selected, not left.
        {{RIGHT}, LEFT, "drawer", {"out door", "over drawer"}},
        {{RIGHT}, UP, "pen", {"out door", "over pen"}},
        {{RIGHT}, DOWN, "drawer", {"out door", "over drawer"}},
        {{RIGHT}, RIGHT, "door", {"over ItemHelp"}, HighlightsEvent::INVENTORY_HIGHLIGHTS},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE("case " + std::to_string(&c - cases.data()));
        startInHall({"ItemHelp"});
        for (const std::uint32_t key : c.path) pressAndSettle(key);
        const std::string before = selected();
        const runtime::Point cursorBefore = cursorCentre();
        takePointerEvents();
        pressAndSettle(c.key);
        EXPECT_EQ(selected(), c.selected);
        EXPECT_EQ(takePointerEvents(), c.pointerEvents);
        EXPECT_EQ(hub().activeHighlights(), c.activeArea);
        if (c.activeArea != HighlightsEvent::SCENE_HIGHLIGHTS) continue;
        if (c.selected == before) {
            EXPECT_EQ(cursorCentre(), cursorBefore) << "the cursor moved without a selection";
        } else {
            expectCursorOn(c.selected);
        }
        fixture.reset();
    }
}

// The cursor is larger than a mark: measured from its own corner, the mark just left would lie ahead
// again, and Right would swing between two near marks for ever.
TEST_F(SceneHighlightsTest, RightGoesOnPastTwoMarksCloseTogether) {
    start([](GameSettings& settings) {
        (*settings.sceneControllerClasses)[0] = [] { return std::make_shared<HallWithThePenByTheDrawer>(); };
    }, {"ItemHelp"});
    ASSERT_EQ(selected(), "drawer");
    pressAndSettle(RIGHT);
    EXPECT_EQ(selected(), "pen");
    pressAndSettle(RIGHT);
    EXPECT_EQ(selected(), "door");
    pressAndSettle(RIGHT);
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::INVENTORY_HIGHLIGHTS);
}

// Two targets at one place: the arrows go past the other one, which would otherwise hold every arrow.
TEST_F(SceneHighlightsTest, ArrowsGoPastAMarkAtTheSelectedMarksOwnPlace) {
    start([](GameSettings& settings) {
        (*settings.sceneControllerClasses)[0] = [] { return std::make_shared<HallWithTheDoorOnTheDrawer>(); };
    }, {"ItemHelp"});
    ASSERT_EQ(sceneMarkCentre("door"), sceneMarkCentre("drawer"));
    ASSERT_EQ(selected(), "drawer");
    pressAndSettle(LEFT);
    EXPECT_EQ(selected(), "pen");
    pressAndSettle(RIGHT);
    EXPECT_EQ(selected(), "drawer");
    pressAndSettle(RIGHT);
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::INVENTORY_HIGHLIGHTS);
}

TEST_F(SceneHighlightsTest, TheCursorMovesInAFractionOfASecondAndAKeyDuringAMoveRedirectsIt) {
    startInHall();
    const runtime::Point drawer = sceneMarkCentre("drawer");
    const runtime::Point door = sceneMarkCentre("door");
    press(RIGHT);
    fixture->advance(100);
    EXPECT_GT(cursorCentre().x, drawer.x);
    EXPECT_LT(cursorCentre().x, door.x);
    fixture->advance(50);
    expectCursorOn("door");

    // From the door back towards the drawer, and on to the pen before it gets there.
    press(LEFT);
    fixture->advance(70);
    press(LEFT);
    EXPECT_EQ(selected(), "pen");
    fixture->advance(150);
    expectCursorOn("pen");
}

TEST_F(SceneHighlightsTest, EnterTapsTheSelectedTarget) {
    startInHall();
    pressAndSettle(LEFT);
    takePointerEvents();
    press(ENTER);
    EXPECT_THAT(takePointerEvents(), ElementsAre("up pen"));
    settle();
    EXPECT_TRUE(game().inventory()->hasItem("ItemPen"));
    // The pen's line is read, and the taken pen has lost its mark: the scene gets the focus back on the
    // mark nearest the centre.
    ASSERT_EQ(hub().activeHighlights(), HighlightsEvent::DIALOG_HIGHLIGHTS);
    pressAndSettle(ENTER);
    EXPECT_THAT(sceneMarks(), ElementsAre("drawer", "door", ENTRY));
    EXPECT_EQ(selected(), "drawer");
    expectCursorOn("drawer");
}

TEST_F(SceneHighlightsTest, TheSelectedTargetThatStopsTakingTapsLosesItsMarkAndTheCursorMovesOnToTheNearest) {
    startInHall();
    game().sceneNavigator()->currentScene()->hotSpotByName("drawer")->mouseEnabled(false);
    EXPECT_THAT(sceneMarks(), ElementsAre("pen", "door", ENTRY));
    EXPECT_EQ(selected(), "pen");
    EXPECT_THAT(takePointerEvents(), ElementsAre("over pen"));
    fixture->advance(SceneHighlights::NAVIGATOR_TRANSITION_TIME * 1000);
    expectCursorOn("pen");
}

TEST_F(SceneHighlightsTest, AMarkGoneWhileAnotherAreaHasTheFocusIsReplacedWhenTheSceneGetsItBack) {
    startInHall({"ItemHelp"});
    pressAndSettle(RIGHT);
    pressAndSettle(RIGHT);
    ASSERT_EQ(hub().activeHighlights(), HighlightsEvent::INVENTORY_HIGHLIGHTS);
    game().sceneNavigator()->currentScene()->hotSpotByName("door")->mouseEnabled(false);
    EXPECT_THAT(sceneMarks(), ElementsAre("pen", "drawer", ENTRY));
    takePointerEvents();
    pressAndSettle(LEFT);
    // The remembered door is gone: the mark nearest the centre instead, placed at once.
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::SCENE_HIGHLIGHTS);
    EXPECT_THAT(takePointerEvents(), ElementsAre("out ItemHelp", "over drawer"));
    EXPECT_EQ(selected(), "drawer");
    expectCursorOn("drawer");
}

TEST_F(SceneHighlightsTest, ArrivingInAnotherSceneSelectsTheMarkNearestItsCentreAtOnceInWhicheverArea) {
    for (const bool fromTheColumn : {false, true}) {
        SCOPED_TRACE(fromTheColumn ? "the column has the focus" : "the scene has the focus");
        startInHall({"ItemHelp"});
        pressAndSettle(RIGHT);
        if (fromTheColumn) pressAndSettle(RIGHT);
        takePointerEvents();
        game().sceneNavigator()->moveToScene(fixture::FixtureGame::SECOND_SCENE);
        // The marks are hidden and nothing is selected while the scenes fade.
        EXPECT_FALSE(hub().view()->visible());
        EXPECT_EQ(selected(), "");
        fixture->finishTransition();
        EXPECT_TRUE(hub().view()->visible());
        EXPECT_THAT(sceneMarks(), ElementsAre("safe", "exit", ENTRY));
        EXPECT_EQ(selected(), "safe");
        expectCursorOn("safe");
        EXPECT_THAT(takePointerEvents(), ElementsAre("over safe"));
        EXPECT_EQ(hub().activeHighlights(), fromTheColumn ? HighlightsEvent::INVENTORY_HIGHLIGHTS : HighlightsEvent::SCENE_HIGHLIGHTS);
        fixture.reset();
    }
}

// A move without a fade announces the arrival before it swaps the scenes and shows the back button; the
// marks wait for the swap, so that the remote can leave the close-up again. No time passes between keys.
TEST_F(SceneHighlightsTest, AZoomInAndOutWithoutFadesIsPlayedByKeysAlone) {
    startInHall({}, false);
    ASSERT_EQ(selected(), "drawer");
    press(ENTER);
    ASSERT_EQ(game().sceneNavigator()->currentSceneName(), fixture::FixtureGame::CLOSE_UP);
    EXPECT_THAT(sceneMarks(), ElementsAre("bullets", "note", backButtonName(), ENTRY));
    EXPECT_TRUE(hub().view()->visible());
    EXPECT_EQ(selected(), "bullets");
    expectCursorOn("bullets");

    press(DOWN);
    EXPECT_EQ(selected(), backButtonName());
    press(ENTER);
    ASSERT_EQ(game().sceneNavigator()->currentSceneName(), fixture::FixtureGame::FIRST_SCENE);
    EXPECT_THAT(sceneMarks(), ElementsAre("pen", "drawer", "door", ENTRY));
    EXPECT_EQ(selected(), "drawer");
    press(ENTER);
    EXPECT_EQ(game().sceneNavigator()->currentSceneName(), fixture::FixtureGame::CLOSE_UP);
}

// Left open: a scene in which nothing takes a tap, and an empty item column, select and tap nothing.
TEST_F(SceneHighlightsTest, ASceneWithoutMarksAndAnEmptyColumnSelectAndTapNothing) {
    start([](GameSettings& settings) {
        (*settings.sceneControllerClasses)[0] = [] { return std::make_shared<EmptyHall>(); };
    });
    EXPECT_THAT(sceneMarks(), ElementsAre(ENTRY));
    EXPECT_EQ(selected(), "");
    takePointerEvents();
    for (const std::uint32_t key : {ENTER, LEFT, UP, DOWN, ENTER}) pressAndSettle(key);
    EXPECT_THAT(takePointerEvents(), IsEmpty());
    EXPECT_EQ(selected(), "");
    // Right finds only the column, which holds nothing and hands the focus straight back.
    pressAndSettle(RIGHT);
    EXPECT_EQ(hub().activeHighlights(), HighlightsEvent::SCENE_HIGHLIGHTS);
    EXPECT_THAT(takePointerEvents(), IsEmpty());
    EXPECT_EQ(hub().inventoryHighlights()->selectedIndex(), 0);
}

}  // namespace
}  // namespace zorvi::gameplay
