// Starting, running and ending a game through the game root, on the fixture content: "complete" at its
// moment on both paths, every failure of the start, the frame copy, autosave, pointer-leave, input
// locking and the end.
#include "zorvi/model/Game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Tavik/ManagedObjectContext.h"
#include "runtime/core/Errors.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "support/game/FixtureGame.h"
#include "zorvi/event/DescriptionEvent.h"
#include "zorvi/event/SceneEvent.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/gameplay/DescriptionManager.h"
#include "zorvi/gameplay/Save.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/view/base/GameView.h"

namespace zorvi::model {
namespace {

using event::DescriptionEvent;
using event::SceneEvent;
using fixture::FixtureGame;
using gameplay::GameSettings;
using gameplay::Save;

// Whatever the description bar was last told: the shown line, or none once hidden.
class DescriptionWatch {
public:
    // Both handlers write through this, so a copy of the watch would never be updated. A line
    // shown while another is up simply replaces it.
    explicit DescriptionWatch(gameplay::DescriptionManager& manager) {
        manager.on<DescriptionEvent>(DescriptionEvent::LINE_SHOWED, [this](DescriptionEvent& event) { line_ = event.line; });
        manager.on<DescriptionEvent>(DescriptionEvent::LINE_HIDDEN, [this](DescriptionEvent&) { line_.reset(); });
    }
    const std::optional<std::string>& line() const { return line_; }

private:
    // Also empty before the first announcement, so a test that expects no line first asserts that
    // one was shown.
    std::optional<std::string> line_;
};

// Looks in the named scene, current or not, which lets a test reach the safe in Study while the
// game is in Hall. A wrong object name throws with both names in the message, so a slip in a test
// is not mistaken for a failure of the game.
SceneObject& object(Game& game, const std::string& scene, const std::string& name) {
    auto found = game.sceneNavigator()->sceneByName(scene)->objectByName(name);
    if (!found) throw std::logic_error("No object " + name + " in " + scene + ".");
    return *found;
}

// The view is there for objects of scenes that are not on display too, and still after the game's
// remove(), as the last steps of RemoveEndsTheGameForGood rely on.
runtime::MovieClip& clipOf(SceneObject& sceneObject) {
    auto clip = sceneObject.view();
    if (!clip) throw std::logic_error("The object has no view.");
    return *clip;
}

// A new game starts in two stages: init returns while the scene movies are still being imported,
// and the rest happens as the virtual clock advances. The order of the two announcements matters
// to whoever starts listening to the navigator on "complete".
TEST(GameStartTest, ANewGameCompletesAfterItsFirstSceneIsAnnounced) {
    FixtureGame fixture;
    auto& game = *fixture.createGame();
    std::vector<std::string> heard;
    int movesHeardFromComplete = 0;
    game.addEventListener(Game::COMPLETE, [&](runtime::Event&) {
        heard.push_back("complete");
        // Added inside the handler, this listener counts only moves announced from "complete"
        // onwards. The move to the first scene is already past, so it must stay at 0 until the
        // door is used.
        game.sceneNavigator()->addEventListener(SceneEvent::MOVED_TO_SCENE, [&](runtime::Event&) { ++movesHeardFromComplete; });
    });
    game.init(fixture.assetManager(), fixture.settingsPtr(), fixture.host().stagePtr());
    EXPECT_TRUE(heard.empty()) << "complete comes once the scene movies are imported";
    // The navigator exists as soon as init returns, so a listener added here is early enough for
    // the first move.
    game.sceneNavigator()->addEventListener(SceneEvent::MOVED_TO_SCENE, [&](runtime::Event&) { heard.push_back("moved"); });
    fixture.advance(1000);
    EXPECT_EQ(heard, (std::vector<std::string>{"moved", "complete"}));
    EXPECT_EQ(movesHeardFromComplete, 0);
    // The tap on the door shows that the listener works: the count goes from 0 to 1, so the 0
    // before it was not due to a listener that hears nothing.
    fixture.tapChild("door");
    fixture.finishTransition();
    EXPECT_EQ(movesHeardFromComplete, 1);
}

// Unlike a new game, a continued one has no import to wait for, so "complete" is announced before
// init returns and the clock is not advanced here at all.
TEST(GameStartTest, AContinuedGameCompletesWithinInitBeforeTheFrameAndPointerLeaveHandlersExist) {
    FixtureGame fixture;
    fixture.startNewGame();
    fixture.save();
    // The two flags start with the value that fails their check. If "complete" were never heard,
    // handlersAtComplete would stay true and the test would not pass by accident.
    bool handlersAtComplete = true;
    bool handlersAfterInit = false;
    fixture.restartAndContinue([&](Game& game) {
        game.addEventListener(Game::COMPLETE, [&](runtime::Event&) {
            // Either handler alone makes this true, so false means that neither existed yet. The
            // check after init joins the two with "and" instead, since both must exist by then.
            handlersAtComplete = game.view()->hasEventListener(runtime::DisplayObject::ENTER_FRAME) ||
                                 fixture.stage().hasEventListener(runtime::Stage::MOUSE_LEAVE);
        });
    });
    handlersAfterInit = fixture.game()->view()->hasEventListener(runtime::DisplayObject::ENTER_FRAME) &&
                        fixture.stage().hasEventListener(runtime::Stage::MOUSE_LEAVE);
    // Counts the continued game alone: the rows of the failure table that continue a game expect 0
    // here, although they start a new game first.
    EXPECT_EQ(fixture.completions(), 1);
    EXPECT_FALSE(handlersAtComplete);
    EXPECT_TRUE(handlersAfterInit);
    EXPECT_EQ(fixture.game()->sceneNavigator()->currentSceneName(), FixtureGame::FIRST_SCENE);
}

// Each failure of the start, one row each: the settings or save that cause it, whether it comes out of
// init or out of the scene import's completion, and its message.
struct StartFailure {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    std::string name;
    // Breaks one thing in a fixture that would otherwise start. For a new game it runs before the
    // game is created, for a continued one while the first game is running and before it is saved.
    std::function<void(FixtureGame&)> cause;
    std::string message;
    // When true, init has to return normally and the error has to come out of advancing the clock.
    bool fromImport = false;
    // When true, the failing start is the second one: a new game is started, changed and saved,
    // and then continued.
    bool continued = false;
};

// Settings that can be either unset or empty have a row for both, with the same message. Checks of
// languages, platform, skin and scene lists fail in init, while those of controllers and the first
// scene have to wait for the imported scenes.
const std::vector<StartFailure>& startFailures() {
    // A row that ends with its message fails in the init of a new game, one with a single true
    // fails in its import, and "false, true" fails in the init of a continued game. Missing
    // controllers appear twice for that reason: from the import for a new game, from init for a
    // continued one.
    static const std::vector<StartFailure> failures{
        {"NoLanguages", [](FixtureGame& f) { f.settings().languages.reset(); }, "Game language is not defined."},
        {"EmptyLanguages", [](FixtureGame& f) { f.settings().languages->clear(); }, "Game language is not defined."},
        {"NoActiveLanguage", [](FixtureGame& f) { f.settings().activeLanguage.reset(); }, "Game language is not defined."},
        {"EmptyActiveLanguage", [](FixtureGame& f) { f.settings().activeLanguage = ""; }, "Game language is not defined."},
        {"LanguageWithoutAsset", [](FixtureGame& f) { f.settings().languages->push_back("French"); },
         "Language with name French is not defined in assets."},
        {"ActiveLanguageNotListed", [](FixtureGame& f) { f.settings().activeLanguage = "French"; },
         "Language with name French is not supported."},
        {"NoPlatform", [](FixtureGame& f) { f.settings().platform.reset(); }, "Game platform is not set."},
        {"EmptyPlatform", [](FixtureGame& f) { f.settings().platform = ""; }, "Game platform is not set."},
        {"UnknownPlatform", [](FixtureGame& f) { f.settings().platform = "platformWatch"; },
         "Platform platformWatch is not supported."},
        {"NoSkinAsset", [](FixtureGame& f) { f.settings().skinAsset.reset(); }, "Skin asset must be defined."},
        {"EmptySkinAsset", [](FixtureGame& f) { f.settings().skinAsset = ""; }, "Skin asset must be defined."},
        {"SkinWithoutAsset", [](FixtureGame& f) { f.settings().skinAsset = "SkinPaper"; },
         "Skin with name SkinPaper is not defined in assets."},
        {"NoSceneMovies", [](FixtureGame& f) { f.settings().sceneSwfClasses.reset(); }, "Scene swf classes are not defined."},
        {"NoSceneNames", [](FixtureGame& f) { f.settings().sceneNames.reset(); }, "Scene names are not defined."},
        {"NoControllers", [](FixtureGame& f) { f.settings().sceneControllerClasses.reset(); },
         "Scene controller classes are not defined.", true},
        {"ControllerMissing", [](FixtureGame& f) { f.settings().sceneControllerClasses->pop_back(); },
         "Every scene has to have one controller.", true},
        {"ControllerOfAnotherClass",
         [](FixtureGame& f) { (*f.settings().sceneControllerClasses)[1] = [] { return std::make_shared<runtime::Sprite>(); }; },
         "Sprite is not SceneController.", true},
        {"NoFirstScene", [](FixtureGame& f) { f.settings().firstScene.reset(); }, "First scene is not defined.", true},
        {"EmptyFirstScene", [](FixtureGame& f) { f.settings().firstScene = ""; }, "First scene is not defined.", true},
        {"NoSavingInterval", [](FixtureGame& f) { f.settings().savingTimeInterval = std::nan(""); },
         "Saving time interval is not set."},
        // Messages of the parts the start calls pass through.
        {"FirstSceneThatNoSceneBears", [](FixtureGame& f) { f.settings().firstScene = "Attic"; },
         "Scene with name Attic does not exist.", true},
        {"SceneNamesShorterThanMovies", [](FixtureGame& f) { f.settings().sceneNames->pop_back(); },
         "For each swf class, scene name must be defined"},
        // A continued game reads neither languages nor scenes from the settings, only its scripts.
        {"ContinuedWithoutControllers", [](FixtureGame& f) { f.settings().sceneControllerClasses.reset(); },
         "Scene controller classes are not defined.", false, true},
        {"ContinuedWithASavedLanguageWithoutAsset",
         [](FixtureGame& f) { f.game()->language()->names()->push_back("Klingon"); },
         "Language with name Klingon is not defined in assets.", false, true},
    };
    return failures;
}

class StartFailureTest : public ::testing::TestWithParam<StartFailure> {};

// Tries the start in two steps, init and then the clock, and notes which of them raised the error.
// Only runtime::Error is caught, so an exception of another kind still fails the test.
TEST_P(StartFailureTest, FailsWithItsMessageAndNeverCompletes) {
    const StartFailure& failure = GetParam();
    FixtureGame fixture;
    if (failure.continued) {
        fixture.startNewGame();
        // Must come before the save: the extra language is added to the running game, and only
        // what the game holds at the save is read back on continuing.
        failure.cause(fixture);
        fixture.save();
    } else {
        failure.cause(fixture);
    }
    // Stays empty when nothing is raised, which then differs from the expected message and fails
    // the test.
    std::string raised;
    bool raisedByInit = false;
    try {
        if (failure.continued) {
            fixture.restartAndContinue();
        } else {
            fixture.createGame()->init(fixture.assetManager(), fixture.settingsPtr(), fixture.host().stagePtr());
        }
    } catch (const runtime::Error& error) {
        raised = error.what();
        raisedByInit = true;
    }
    // The clock moves only if init got through. After a failed init there is no import whose error
    // could be told apart from the first one.
    if (!raisedByInit) {
        try {
            fixture.advance(1000);
        } catch (const runtime::Error& error) {
            raised = error.what();
        }
    }
    EXPECT_EQ(raised, failure.message);
    // For NoFirstScene, fromImport is true, so raisedByInit has to be false. For NoPlatform it is
    // the other way round.
    EXPECT_EQ(raisedByInit, !failure.fromImport);
    EXPECT_EQ(fixture.completions(), 0);
}

// A row runs under a name such as
// Start/StartFailureTest.FailsWithItsMessageAndNeverCompletes/NoPlatform, so a single failure can
// be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Start, StartFailureTest, ::testing::ValuesIn(startFailures()),
                         [](const ::testing::TestParamInfo<StartFailure>& test) { return test.param.name; });

// The import holds the context only weakly, so a game dropped with its context in mid-import goes.
TEST(GameStartTest, AGameDroppedWhileItsScenesAreImportedGoesWithEverythingItHolds) {
    FixtureGame fixture;
    // The test makes its own context instead of asking the fixture for a game, so it holds the
    // strong references itself and can give them up.
    auto context = std::make_shared<Tavik::ManagedObjectContext>();
    auto game = context->createManagedObject<Game>();
    game->init(fixture.assetManager(), fixture.settingsPtr(), fixture.host().stagePtr());
    std::weak_ptr<Game> dropped = game;
    std::weak_ptr<view::base::GameView> view = game->view();
    // Both have to go, game and context. The weak pointers then tell whether a listener, the stage
    // or the import still keeps the game or its view alive.
    game.reset();
    context.reset();
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(view.expired());
    // Whatever the import left on the clock now runs without its context and must end quietly.
    EXPECT_NO_THROW(fixture.advance(1000));
}

// Made with make_shared instead of createManagedObject, the game belongs to no context, and init
// refuses it with a StateError.
TEST(GameStartTest, AGameOutsideAnyContextDoesNotStart) {
    FixtureGame fixture;
    auto loose = std::make_shared<Game>();
    EXPECT_THROW(loose->init(fixture.assetManager(), fixture.settingsPtr(), fixture.host().stagePtr()), runtime::StateError);
}

// The interval is checked after "complete" has gone out. A continued game announces that within
// init, so it counts 1 completion here, while the NoSavingInterval row, a new game failing with
// the same message, counts 0.
TEST(GameStartTest, AContinuedGameWithoutASavingIntervalFailsOnlyAfterItCompleted) {
    FixtureGame fixture;
    fixture.startNewGame();
    fixture.save();
    fixture.settings().savingTimeInterval = std::nan("");
    try {
        fixture.restartAndContinue();
        // Without this, a start that raises nothing would pass, since the count below is 1 in that
        // case too.
        ADD_FAILURE() << "no error";
    } catch (const runtime::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Saving time interval is not set.");
    }
    EXPECT_EQ(fixture.completions(), 1);
}

TEST(GameStartTest, AContinuedGameReadsTheSavedLanguagesNotTheSettings) {
    FixtureGame fixture;
    fixture.startNewGame();
    fixture.save();
    // French has no asset, so a new game with these settings would fail. That the continued game
    // starts shows that it does not look at them.
    fixture.settings().languages = std::vector<std::string>{"French"};
    fixture.settings().activeLanguage = "French";
    fixture.restartAndContinue();
    const auto& language = *fixture.game()->language();
    EXPECT_EQ(*language.names(), (runtime::ValueList{"English"}));
    EXPECT_EQ(language.active(), "English");
    EXPECT_EQ(language.getText("description_Hall_pen"), "Pen");
}

TEST(GameStartTest, EveryFrameCopiesTheFrameOfEveryPictureIntoItsModelShownOrNot) {
    FixtureGame fixture;
    fixture.startNewGame();
    auto& game = *fixture.game();
    SceneObject& safe = object(game, "Study", "safe");
    ASSERT_EQ(safe.currentFrame(), 1);
    // Moves only the picture. The model keeps frame 1 until the next frame event copies the new
    // one, for which 40 ms of virtual time are enough.
    clipOf(safe).gotoAndStop(2);
    EXPECT_EQ(safe.currentFrame(), 1);
    fixture.advance(40);
    EXPECT_EQ(safe.currentFrame(), 2);
}

TEST(GameStartTest, ThePointerLeavingTheScreenHidesTheDescription) {
    FixtureGame fixture;
    fixture.startNewGame();
    DescriptionWatch description(*fixture.game()->descriptionManager());
    fixture.hover(*fixture.childView("pen"));
    // Needed before the pointer leaves, because the watch is just as empty when no line has ever
    // been shown.
    ASSERT_EQ(description.line(), "description_Hall_pen");
    fixture.host().pointerLeave();
    EXPECT_EQ(description.line(), std::nullopt);
}

TEST(GameStartTest, TheGameSavesEveryIntervalExceptDuringACutScene) {
    FixtureGame fixture;
    fixture.startNewGame();
    const std::string& location = FixtureGame::SAVE_LOCATION;
    // The first tick has to fall between 9900 and 10100 ms of play, which leaves 100 ms on either
    // side of ten seconds.
    fixture.advance(9900);
    EXPECT_FALSE(Save::hasGameSave(location));
    fixture.advance(200);
    EXPECT_TRUE(Save::hasGameSave(location));

    // Clears the first save so that the last check can only find one written during the cut-scene.
    // The 30000 ms span about three intervals.
    Save::deleteGameSave(location);
    // A cut-scene that never ends.
    fixture.game()->animationManager()->play(gameplay::CutSceneClass([] { return std::make_shared<runtime::MovieClip>(); }));
    ASSERT_TRUE(fixture.game()->animationManager()->isPlaying());
    fixture.advance(30000);
    EXPECT_FALSE(Save::hasGameSave(location));
}

TEST(GameStartTest, LockingIsASwitchOfTheLayersThatLeavesTheirChildrenAlone) {
    FixtureGame fixture;
    fixture.startNewGame();
    auto& game = *fixture.game();
    // Picks up the pen and closes the remark that comes with it, so that there is a slot in the
    // inventory as well as a child in the scene to test.
    fixture.tapChild("pen");
    fixture.tapDialog();
    fixture.advance(100);
    ASSERT_TRUE(game.inventory()->hasItem("ItemPen"));
    auto pen = fixture.slotView("ItemPen");
    auto door = fixture.childView("door");
    // A child that the scene disabled (the lamp has no description) and one a script disabled.
    auto& lamp = clipOf(object(game, "Hall", "lamp"));
    game.sceneNavigator()->currentScene()->hotSpotByName("drawer")->mouseEnabled(false);
    auto drawer = fixture.childView("drawer");
    ASSERT_FALSE(lamp.mouseEnabled());

    // Locking twice and unlocking once has to free the input, so the lock is not counted. Holding
    // saves is different: there each hold needs its own release.
    game.lock();
    game.lock();
    EXPECT_FALSE(fixture.reaches(*door));
    EXPECT_FALSE(fixture.reaches(*pen));
    game.unlock();
    EXPECT_TRUE(fixture.reaches(*door));
    EXPECT_TRUE(fixture.reaches(*pen));
    // The lamp and the drawer were disabled before the lock. An unlock that switched the children
    // on one by one would wake them too.
    EXPECT_FALSE(lamp.mouseEnabled());
    EXPECT_FALSE(fixture.reaches(*drawer));
    // The layers the game never locks.
    EXPECT_TRUE(game.view()->animationContainer()->mouseEnabled());
    EXPECT_TRUE(game.view()->highlightsContainer()->mouseEnabled());
}

TEST(GameStartTest, RemoveEndsTheGameForGood) {
    FixtureGame fixture;
    fixture.startNewGame();
    auto& game = *fixture.game();
    // Puts a save in place first, otherwise its absence after remove() would prove nothing.
    fixture.save();
    DescriptionWatch description(*game.descriptionManager());
    SceneObject& safe = object(game, "Study", "safe");

    game.remove();
    EXPECT_FALSE(Save::hasGameSave(FixtureGame::SAVE_LOCATION));
    EXPECT_EQ(game.view()->stage(), nullptr);
    fixture.advance(30000);
    EXPECT_FALSE(Save::hasGameSave(FixtureGame::SAVE_LOCATION)) << "the timer's ticks no longer save";
    // The same steps that bring the model to frame 2 in a running game must leave it at 1 here.
    clipOf(safe).gotoAndStop(2);
    fixture.advance(40);
    EXPECT_EQ(safe.currentFrame(), 1) << "no frame copy";
    // The description manager still answers after the end, so a line can be shown. It stays when
    // the pointer leaves, because the handler that would hide it is gone.
    game.descriptionManager()->show("description_Hall_pen");
    fixture.host().pointerLeave();
    EXPECT_EQ(description.line(), "description_Hall_pen") << "no pointer-leave handler";
}

// A scripted step waiting for its sound holds saves back, so that none holds it half done.
TEST(GameStartTest, ASaveAskedForWhileSavesAreHeldIsWrittenOnceTheLastHoldEnds) {
    FixtureGame fixture;
    fixture.startNewGame();
    auto& game = *fixture.game();
    const std::string& location = FixtureGame::SAVE_LOCATION;
    // Holds are counted: after two of them the first release leaves one, and nothing is written
    // until the second brings the count to zero.
    game.holdSaves();
    game.holdSaves();
    fixture.advance(10100);  // the autosave's tick
    game.save();
    EXPECT_FALSE(Save::hasGameSave(location));
    game.releaseSaves();
    EXPECT_TRUE(game.savesHeld());
    EXPECT_FALSE(Save::hasGameSave(location));
    game.releaseSaves();
    EXPECT_TRUE(Save::hasGameSave(location));

    // A step given up drops the save asked for meanwhile; releasing more than was held does nothing.
    Save::deleteGameSave(location);
    game.holdSaves();
    game.save();
    // Passing false gives up the save that was asked for. The further release finds no hold and
    // must neither write nor upset the count.
    game.releaseSaves(false);
    game.releaseSaves();
    EXPECT_FALSE(Save::hasGameSave(location));

    // An ended game writes no save that waited.
    game.holdSaves();
    game.save();
    game.remove();
    game.releaseSaves();
    EXPECT_FALSE(Save::hasGameSave(location));
}

TEST(GameStartTest, SharedDataKeepsOneRecordPerKeyTheNewestLast) {
    FixtureGame fixture;
    // The game is created but not initialised, as shared data needs no running scenes.
    auto& game = *fixture.createGame();
    game.addSharedData("lamps", 1);
    game.addSharedData("door", "open");
    // Setting a key again removes its old record and appends a new one. The list goes from lamps
    // 1, door to door, lamps 2, so its size stays 2 and lamps is last.
    game.addSharedData("lamps", 2);
    EXPECT_EQ(game.getSharedData("lamps"), runtime::Value(2));
    EXPECT_EQ(game.getSharedData("door"), runtime::Value("open"));
    // An unknown key gives the none value instead of an error.
    EXPECT_TRUE(game.getSharedData("shaft").isNone());
    ASSERT_EQ(game.sharedData()->size(), 2u);
    EXPECT_EQ(game.sharedData()->back().record()->get("key"), runtime::Value("lamps"));
}

}  // namespace
}  // namespace zorvi::model
