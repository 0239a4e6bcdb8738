// Moves, zooms and zoom-outs of the fixture game, as the player and the scripts make them: what is
// announced, swapped, locked and deselected, in which order and at which moment.
#include "zorvi/model/SceneNavigator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Tavik/ManagedValue.h"
#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/device/DeviceFacts.h"
#include "support/game/FixtureGame.h"
#include "zorvi/event/SceneEvent.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Scene.h"
#include "zorvi/util/Screen.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/SceneNavigatorView.h"
#include "zorvi/view/base/SceneView.h"

namespace zorvi::model {
namespace {

using event::SceneEvent;
using fixture::FixtureGame;
using Records = std::vector<std::string>;

// What the navigator does, as "<ms since the action> <what>": its announcements ("will" and "moved",
// old>new), the scene views it takes out of and puts into its container ("remove", "add"), and the
// inventory's selection change that a deselection announces. Announcements and deselections carry
// "[locked]" while the scene layer takes no input and "[back]" while the back button shows.
class NavigationRecorder {
public:
    // The game must already have its navigator and inventory. The container is watched separately,
    // as the navigator has no view yet at this point.
    NavigationRecorder(FixtureGame& fixture, Game& game) : fixture_(fixture), game_(game) {
        auto& navigator = *game.sceneNavigator();
        for (const std::string& type : {SceneEvent::WILL_MOVE_TO_SCENE, SceneEvent::MOVED_TO_SCENE}) {
            navigator.on<SceneEvent>(type, [this, type](SceneEvent& event) {
                const std::string what = type == SceneEvent::WILL_MOVE_TO_SCENE ? "will " : "moved ";
                record(what + nameOf(event.oldScene) + ">" + nameOf(event.newScene) + state());
            });
        }
        // Every change of the selected item is written as "deselect", whatever the new value is,
        // so a recorded action that selects an item would show up here too.
        game.inventory()->addEventListener(Inventory::ATTRIBUTE_SELECTED_ITEM_ID,
                                           [this](runtime::Event&) { record("deselect" + state()); });
    }

    // Once the navigator has its view (a new game's scenes are imported).
    void watchContainer() {
        const auto& container = game_.sceneNavigator()->view()->sceneContainer();
        for (const std::string& type : {runtime::DisplayObject::ADDED, runtime::DisplayObject::REMOVED}) {
            // The container owns this listener, so it is captured as a plain pointer; a shared one
            // would make the container keep itself alive.
            container->addEventListener(type, [this, type, shown = container.get()](runtime::Event& event) {
                auto* child = dynamic_cast<runtime::DisplayObject*>(event.target());
                // Additions and removals deeper inside a scene bubble up to the container as well;
                // only its direct children are scenes being swapped. A removed child still has its
                // parent when the event is sent, so the same check serves both types.
                if (child == nullptr || child->parent() != shown) return;
                record((type == runtime::DisplayObject::ADDED ? "add " : "remove ") + child->name());
            });
        }
    }

    // Makes the present moment 0 for the lines that follow and forgets what was recorded before.
    void startAction() {
        records_.clear();
        actionStart_ = fixture_.host().time().now();
    }
    const Records& records() const { return records_; }

private:
    // "None" stands for no scene at all; a scene without a name gives an empty text.
    static std::string nameOf(const ScenePtr& scene) { return scene ? scene->name().value_or("") : "None"; }

    std::string state() const {
        std::string state;
        // Read at the moment of the announcement, so the tags show what a listener would find
        // then, not how the action ends.
        if (!game_.view()->sceneContainer()->mouseChildren()) state += " [locked]";
        auto view = game_.sceneNavigator()->view();
        // Neither the navigator's view nor its back button can be taken for granted in a game that
        // is still starting.
        if (view && view->backButton() && view->backButton()->visible()) state += " [back]";
        return state;
    }

    void record(const std::string& what) {
        // Virtual time, cut to whole milliseconds, which makes the expected times exact.
        const double ms = fixture_.host().time().now() - actionStart_;
        records_.push_back(std::to_string(static_cast<int>(ms)) + " " + what);
    }

    FixtureGame& fixture_;
    Game& game_;
    double actionStart_ = 0;
    Records records_;
};

class SceneNavigatorTest : public ::testing::Test {
protected:
    // Declared before the recorder, which refers to it, so the recorder is destroyed first.
    std::unique_ptr<FixtureGame> fixture = std::make_unique<FixtureGame>();
    std::unique_ptr<NavigationRecorder> recorder;

    // A new game, recorded from its start.
    void startRecordedGame() {
        auto& game = *fixture->createGame();
        game.init(fixture->assetManager(), fixture->settingsPtr(), fixture->host().stagePtr());
        // Made after init but before the clock moves, so that the first scene's announcement is
        // not missed.
        recorder = std::make_unique<NavigationRecorder>(*fixture, game);
        recorder->startAction();
        game.sceneNavigator()->addEventListener(SceneEvent::MOVED_TO_SCENE, [this](runtime::Event&) {
            // The container is watched from the first scene's announcement on. Later moves find a
            // completion counted and add no second set of listeners, which would write every swap
            // twice.
            if (fixture->completions() == 0) recorder->watchContainer();
        });
        // Waits at most 100 steps of 10 ms, one virtual second, and stops as soon as the game
        // reports completion.
        for (int tick = 0; tick < 100 && fixture->completions() == 0; ++tick) fixture->advance(10);
        ASSERT_EQ(fixture->completions(), 1);
    }
    SceneNavigator& navigator() { return *fixture->game()->sceneNavigator(); }
    view::base::SceneNavigatorView& navigatorView() {
        auto view = navigator().view();
        // A function that returns a reference cannot use a fatal assertion, so a missing view is
        // thrown as an error, which also fails the test.
        if (!view) throw std::logic_error("The navigator has no view.");
        return *view;
    }
    static view::base::SceneView& viewOf(const ScenePtr& scene) {
        auto view = scene ? scene->view() : nullptr;
        if (!view) throw std::logic_error("The scene has no view.");
        return *view;
    }
    // Bottom of the stack first, the current scene last: "Hall,Drawer" is the drawer opened from
    // the hall. The stack holds ids, so each is resolved to its scene for the name.
    std::string stack() {
        std::string names;
        navigator().sceneStack()->each([&](const Tavik::ManagedObjectPtr& id) {
            names += (names.empty() ? "" : ",") +
                     navigator().sceneById(std::static_pointer_cast<Tavik::ManagedObjectId>(id))->name().value_or("");
        });
        return names;
    }
};

TEST_F(SceneNavigatorTest, TheFirstSceneOfANewGameIsShownWithoutATransition) {
    startRecordedGame();
    // Announced once the scene movies are imported; no "willMoveToScene", no lock and no deselection.
    EXPECT_THAT(recorder->records(), ::testing::ElementsAre(::testing::EndsWith(" moved None>Hall")));
    EXPECT_EQ(stack(), "Hall");
    EXPECT_FALSE(navigatorView().backButton()->visible());
    auto hall = navigator().currentScene();
    ASSERT_TRUE(hall);
    EXPECT_EQ(viewOf(hall).parent(), navigatorView().sceneContainer().get());
    // Centred by the scaled size: a scene 800 wide at scale 1.5 on a screen 1280 wide would stand
    // at 640 - 600 = 40.
    EXPECT_DOUBLE_EQ(viewOf(hall).x(), util::Screen::width() / 2 - hall->width() * hall->scaleX() / 2);
    EXPECT_DOUBLE_EQ(viewOf(hall).y(), util::Screen::height() / 2 - hall->height() * hall->scaleY() / 2);
}

// Each case starts on a new game in the hall, with setup done unrecorded, and records one action.
struct NavigationCase {
    std::string name;
    // May be empty, in which case the action starts from the hall as the new game shows it.
    std::function<void(FixtureGame&)> setup;
    std::function<void(FixtureGame&)> action;
    // Compared as a whole, so a missing, additional or reordered line fails as much as a wrong
    // time.
    Records expected;
    std::string stackAfter;
    bool backShownAfter;
};

// Outside the fixture class, because the lambdas of the case table are written without a test
// object.
SceneNavigator& navigatorOf(FixtureGame& fixture) { return *fixture.game()->sceneNavigator(); }

// The table is asked for while the tests are being registered, before main runs; a static inside
// the function is built on first use and so is ready in time.
const std::vector<NavigationCase>& navigationCases() {
    // Two timelines recur. With a fade, "will" and the deselection come at 0, the deselection
    // under the lock, the swap at 250 and "moved" at 500 with input free again. Without one,
    // everything happens at 0 and "moved" comes before the swap, with the deselection last and
    // never locked.
    static const std::vector<NavigationCase> cases{
        {"AnimatedMove", {}, [](FixtureGame& f) { f.tapChild("door"); },
         {"0 will Hall>Study", "0 deselect [locked]", "250 remove Hall", "250 add Study", "500 moved Hall>Study"},
         "Study", false},
        {"MoveWithoutAnimation", {}, [](FixtureGame& f) { navigatorOf(f).moveToScene("Study", false); },
         {"0 will Hall>Study", "0 moved Hall>Study", "0 remove Hall", "0 add Study", "0 deselect"}, "Study", false},
        {"MoveToTheCurrentScene", {}, [](FixtureGame& f) { navigatorOf(f).moveToScene("Hall"); }, {}, "Hall", false},
        {"ZoomInTwice",
         {},
         [](FixtureGame& f) {
             // The tap zooms in with a fade that ends at 500, and finishTransition takes the clock
             // on to 600, where the second zoom is recorded. Its lines all carry "[back]", since
             // the first close-up already shows the button.
             f.tapChild("drawer");
             f.finishTransition();
             navigatorOf(f).zoomScene("Study", false);
         },
         {"0 will Hall>Drawer", "0 deselect [locked]", "250 remove Hall", "250 add Drawer",
          "500 moved Hall>Drawer [back]", "600 will Drawer>Study [back]", "600 moved Drawer>Study [back]",
          "600 remove Drawer", "600 add Study", "600 deselect [back]"},
         "Hall,Drawer,Study", true},
        {"BackTwice",
         [](FixtureGame& f) {
             navigatorOf(f).zoomScene("Drawer");
             f.finishTransition();
             navigatorOf(f).zoomScene("Study", false);
         },
         [](FixtureGame& f) {
             // The second close-up was entered without a fade and is left without one; the first with one.
             f.tapBackButton();
             // The first tap's zoom-out is complete when the tap returns, so this one also starts
             // at 0. Only the hall is left below it, and the button is already hidden when "will"
             // is announced.
             f.tapBackButton();
             f.finishTransition();
         },
         {"0 will Study>Drawer [back]", "0 moved Study>Drawer [back]", "0 remove Study", "0 add Drawer",
          "0 deselect [back]", "0 will Drawer>Hall", "0 deselect [locked]", "250 remove Drawer", "250 add Hall",
          "500 moved Drawer>Hall"},
         "Hall", false},
        {"ZoomOutOfTwoAtOnceFadesAsTheFirstCloseUpWasEntered",
         [](FixtureGame& f) {
             // The two close-ups are entered differently on purpose: leaving both at once has to
             // follow the drawer's fade and not the study's lack of one.
             navigatorOf(f).zoomScene("Drawer", true);
             f.finishTransition();
             navigatorOf(f).zoomScene("Study", false);
         },
         [](FixtureGame& f) {
             // Goes straight from the study to the hall; the drawer between them is never put into
             // the container.
             navigatorOf(f).zoomOutMultipleScenes(2);
             f.finishTransition();
         },
         {"0 will Study>Hall", "0 deselect [locked]", "250 remove Study", "250 add Hall", "500 moved Study>Hall"},
         "Hall", false},
        {"ZoomOutOfAllStackedScenesOnlyTraces",
         [](FixtureGame& f) {
             // Three scenes are stacked here, the hall included. Zooming out of two is the most
             // that leaves a scene to show, so asking for three changes nothing and records
             // nothing.
             navigatorOf(f).zoomScene("Drawer", false);
             navigatorOf(f).zoomScene("Study", false);
         },
         [](FixtureGame& f) { navigatorOf(f).zoomOutMultipleScenes(3); }, {}, "Hall,Drawer,Study", true},
        {"ZoomIntoTheCurrentSceneStacksItAgain", {},
         [](FixtureGame& f) {
             // The stack becomes "Hall,Hall", and the one view is taken out and put back both
             // times. The button appears with the swap, after "moved", and is gone again before
             // the way back is announced.
             navigatorOf(f).zoomScene("Hall", false);
             f.tapBackButton();
         },
         {"0 will Hall>Hall", "0 moved Hall>Hall", "0 remove Hall", "0 add Hall", "0 deselect [back]",
          "0 will Hall>Hall", "0 moved Hall>Hall", "0 remove Hall", "0 add Hall", "0 deselect"},
         "Hall", false},
        {"AMoveReplacesTheWholeStack",
         [](FixtureGame& f) { navigatorOf(f).zoomScene("Drawer", false); },
         [](FixtureGame& f) { navigatorOf(f).moveToScene("Study", false); },
         {"0 will Drawer>Study [back]", "0 moved Drawer>Study [back]", "0 remove Drawer", "0 add Study", "0 deselect"},
         "Study", false},
    };
    return cases;
}

class NavigationOrderTest : public SceneNavigatorTest, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(NavigationOrderTest, AnnouncesSwapsLocksAndDeselectsInItsOrder) {
    const NavigationCase& c = GetParam();
    startRecordedGame();
    if (c.setup) c.setup(*fixture);
    // Lets a fade begun by the setup end first, so none of its lines or its waiting time falls
    // into the recorded action.
    fixture->finishTransition();
    recorder->startAction();
    c.action(*fixture);
    fixture->finishTransition();
    EXPECT_EQ(recorder->records(), c.expected);
    EXPECT_EQ(stack(), c.stackAfter);
    // Each stacked scene has one entry saying how it was entered, which zooming out relies on, so
    // both lists must grow and shrink together.
    EXPECT_EQ(navigator().sceneAnimations()->length(), navigator().sceneStack()->length());
    EXPECT_EQ(navigatorView().backButton()->visible(), c.backShownAfter);
    // A fade locks the scene layer at its start; whatever the action was, the player must be able
    // to touch the scene again at its end.
    EXPECT_TRUE(fixture->game()->view()->sceneContainer()->mouseChildren()) << "input stays locked";
}

// The case's name becomes part of the test's name, so names have to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, NavigationOrderTest, ::testing::ValuesIn(navigationCases()),
                         [](const ::testing::TestParamInfo<NavigationCase>& test) { return test.param.name; });

TEST_F(SceneNavigatorTest, AMoveToANameNoSceneBearsFailsAndChangesNothing) {
    startRecordedGame();
    recorder->startAction();
    // Moving and zooming must refuse an unknown name in the same way, so both go through the same
    // checks.
    for (const auto& move : std::vector<std::function<void()>>{[&] { navigator().moveToScene("Attic"); },
                                                               [&] { navigator().zoomScene("Attic"); }}) {
        try {
            move();
            ADD_FAILURE() << "no error";
        } catch (const runtime::ArgumentError& error) {
            EXPECT_STREQ(error.what(), "Scene with name Attic does not exist.");
        }
    }
    // Gives a move that had been begun or queued in spite of the error the time to show itself.
    fixture->finishTransition();
    EXPECT_TRUE(recorder->records().empty());
    EXPECT_EQ(stack(), "Hall");
}

TEST_F(SceneNavigatorTest, ZoomingOutWithoutACloseUpOnlyTraces) {
    startRecordedGame();
    recorder->startAction();
    // Created after the game has started, so it holds only what the zoom-out traces.
    runtime::Trace::Capture trace;
    navigator().zoomOutLastScene();
    fixture->finishTransition();
    EXPECT_TRUE(recorder->records().empty());
    EXPECT_EQ(stack(), "Hall");
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{"No close-up is open: there is no scene to zoom out of."}));
}

TEST_F(SceneNavigatorTest, MovesAskedForDuringAFadeWaitAndRunInTheirOrder) {
    startRecordedGame();
    recorder->startAction();
    fixture->tapChild("drawer");
    // 100 ms into a fade of 500, before the swap at 250.
    fixture->advance(100);
    navigator().zoomOutLastScene();
    navigator().moveToScene("Study", false);
    // The running zoom has already stacked the drawer, while the two waiting requests have not
    // touched the stack yet.
    EXPECT_EQ(stack(), "Hall,Drawer");
    // Called twice because two fades follow each other: the waiting zoom-out starts only at 500
    // and runs until 1000, and the move comes after that.
    fixture->finishTransition();
    fixture->finishTransition();
    EXPECT_EQ(recorder->records(),
              (Records{"0 will Hall>Drawer", "0 deselect [locked]", "250 remove Hall", "250 add Drawer",
                       "500 moved Hall>Drawer [back]",
                       // The zoom-out, with the fade its close-up was entered with.
                       "500 will Drawer>Hall", "500 deselect [locked]", "750 remove Drawer", "750 add Hall",
                       "1000 moved Drawer>Hall",
                       // The move, at once.
                       "1000 will Hall>Study", "1000 moved Hall>Study", "1000 remove Hall", "1000 add Study",
                       "1000 deselect"}));
}

TEST_F(SceneNavigatorTest, AMoveAskedForWhileMovedToSceneIsAnnouncedWithoutAFadeWaitsForTheSwap) {
    startRecordedGame();
    bool asked = false;
    navigator().addEventListener(SceneEvent::MOVED_TO_SCENE, [&](runtime::Event&) {
        // The move asked for here is announced to this same listener; without the guard it would
        // ask for another move each time.
        if (asked) return;
        asked = true;
        // Asked for between "moved" and the swap to the study. Starting at once would mix two
        // swaps; the expected lines show the first one finished, down to its deselection, before
        // the second "will".
        navigator().moveToScene("Hall", false);
    });
    recorder->startAction();
    navigator().moveToScene("Study", false);
    EXPECT_EQ(recorder->records(),
              (Records{"0 will Hall>Study", "0 moved Hall>Study", "0 remove Hall", "0 add Study", "0 deselect",
                       "0 will Study>Hall", "0 moved Study>Hall", "0 remove Study", "0 add Hall", "0 deselect"}));
}

TEST_F(SceneNavigatorTest, ListenersOfMovedToSceneFindTheSwapDoneOnlyAfterAFade) {
    startRecordedGame();
    bool swappedAtAnnouncement = false;
    navigator().on<SceneEvent>(SceneEvent::MOVED_TO_SCENE, [&](SceneEvent& event) {
        auto view = event.newScene ? event.newScene->view() : nullptr;
        // Overwritten by every announcement, so each check below sees the latest one. A view with
        // a parent has been put into the container.
        swappedAtAnnouncement = view && view->parent() != nullptr;
    });
    navigator().zoomScene("Drawer", false);
    EXPECT_FALSE(swappedAtAnnouncement);
    // Expected to end the other way round from the move above: with a fade the swap lies at 250
    // and the announcement at 500.
    navigator().zoomScene("Study", true);
    fixture->finishTransition();
    EXPECT_TRUE(swappedAtAnnouncement);
}

TEST_F(SceneNavigatorTest, QueriesOfTheStack) {
    startRecordedGame();
    navigator().zoomScene("Drawer", false);
    navigator().zoomScene("Study", false);
    EXPECT_TRUE(navigator().hasSceneZoomed());
    // The hall is the bottom of the stack and not a close-up, though it is stacked like the
    // others.
    EXPECT_FALSE(navigator().isSceneZoomed("Hall"));
    EXPECT_TRUE(navigator().isSceneZoomed("Drawer"));
    EXPECT_TRUE(navigator().isSceneZoomed("Study"));
    // The queries answer an unknown name with false or null, where a move to it throws.
    EXPECT_FALSE(navigator().isSceneZoomed("Attic"));
    EXPECT_TRUE(navigator().isSceneCurrent("Study"));
    EXPECT_EQ(navigator().sceneByName("Drawer")->name(), "Drawer");
    EXPECT_EQ(navigator().sceneByName("Attic"), nullptr);
    // A move replaces the stack with the hall alone, so no close-up is left.
    navigator().moveToScene("Hall", false);
    EXPECT_FALSE(navigator().hasSceneZoomed());
    EXPECT_FALSE(navigator().isSceneZoomed("Hall"));
}

TEST(SceneNavigatorWithoutScenesTest, NamesNoSceneWhileTheStackIsEmpty) {
    // Without a game, a context or scenes, these queries must cope with an empty stack.
    SceneNavigator navigator;
    EXPECT_EQ(navigator.currentScene(), nullptr);
    EXPECT_EQ(navigator.currentSceneName(), "None");
    EXPECT_FALSE(navigator.hasSceneZoomed());
    EXPECT_FALSE(navigator.isSceneZoomed("Hall"));
}

// A pinch-zoomed scene container is back at scale 1 and the origin once a swap is done, also with a
// pinch's zoom still under way.
TEST_F(SceneNavigatorTest, ASwapUndoesThePinchZoom) {
    // Set before the game is created, so that it already holds when the game sets itself up.
    fixture->host().device().setProcessorArchitecture(runtime::DeviceFacts::ARM);
    startRecordedGame();
    const auto& container = navigatorView().sceneContainer();
    auto expectUnzoomed = [&](const char* when) {
        EXPECT_DOUBLE_EQ(container->scaleX(), 1) << when;
        EXPECT_DOUBLE_EQ(container->scaleY(), 1) << when;
        EXPECT_DOUBLE_EQ(container->x(), 0) << when;
        EXPECT_DOUBLE_EQ(container->y(), 0) << when;
    };
    auto pinchOpen = [&] {
        fixture->host().pinch(640, 400, 2);
        // The zoom is animated, and 200 ms are enough for it to reach its full factor.
        fixture->advance(200);
        ASSERT_DOUBLE_EQ(container->scaleX(), Game::ZOOM_FACTOR);
    };
    pinchOpen();
    navigator().moveToScene("Study");
    fixture->advance(200);
    // 200 ms into the fade the swap at 250 is still to come, so the old scene must keep its zoom
    // and not jump back while it is visible.
    EXPECT_DOUBLE_EQ(container->scaleX(), Game::ZOOM_FACTOR) << "while the old scene fades out";
    fixture->finishTransition();
    expectUnzoomed("after a fade");
    pinchOpen();
    navigator().moveToScene("Hall", false);
    // No time passes here: without a fade the zoom has to be undone within the call itself.
    expectUnzoomed("after a swap without a fade");
    fixture->host().pinch(640, 400, 2);
    navigator().zoomScene("Drawer", false);
    // The pinch's animation had no time to run before the swap. These 200 ms would let it finish,
    // so the check shows that it does not zoom the new scene afterwards.
    fixture->advance(200);
    expectUnzoomed("after a swap during the pinch's zoom");
}

}  // namespace
}  // namespace zorvi::model
