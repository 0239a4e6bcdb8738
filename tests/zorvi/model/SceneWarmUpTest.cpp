// What the scene navigator has the host's picture warm-up rasterise, and when: a scene's first showing
// paints from the raster cache, so that the main thread rasterises nothing in its frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/core/Installed.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/movie/PictureWarmUp.h"
#include "runtime/render/RasterCache.h"
#include "support/game/FixtureGame.h"
#include "zorvi/event/SceneEvent.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/SceneNavigatorView.h"

namespace zorvi::model {
namespace {

using event::SceneEvent;
using fixture::FixtureGame;

constexpr double FRAME_MS = 1000 / runtime::Scheduler::FRAME_RATE;

class SceneWarmUpTest : public ::testing::Test {
protected:
    std::unique_ptr<FixtureGame> fixture = std::make_unique<FixtureGame>();

    runtime::RasterCache& cache() { return fixture->host().renderer().rasterCache(); }
    SceneNavigator& navigator() { return *fixture->game()->sceneNavigator(); }
    double now() { return fixture->host().time().now(); }
    // A game whose pictures the main thread rasterises when they are first shown, as with no warm-up.
    void withoutWarmUp() { runtime::Installed<runtime::PictureWarmUp>::uninstall(&fixture->host().pictureWarmUp()); }

    // What the transition about to be asked for does from its swap (the new scene's view put into the
    // scene container) until it has ended.
    struct Arrival {
        std::optional<double> swappedAt;
        std::optional<double> movedAt;
        // Rasterised on the main thread meanwhile, while only the new scene fades in.
        std::uint64_t rasterizations = 0;
    };
    std::shared_ptr<Arrival> watchArrival() {
        auto arrival = std::make_shared<Arrival>();
        const double start = now();
        auto counted = std::make_shared<std::uint64_t>(0);
        auto navigatorView = navigator().view();
        if (!navigatorView) throw std::logic_error("The navigator has no view.");
        const auto& container = navigatorView->sceneContainer();
        container->addEventListener(runtime::DisplayObject::ADDED, [this, arrival, start, counted, shown = container.get()](runtime::Event& event) {
            const auto* child = dynamic_cast<runtime::DisplayObject*>(event.target());
            if (child == nullptr || child->parent() != shown || arrival->swappedAt) return;
            arrival->swappedAt = now() - start;
            *counted = cache().rasterizations();
        });
        navigator().on<SceneEvent>(SceneEvent::MOVED_TO_SCENE, [this, arrival, start, counted](SceneEvent&) {
            if (arrival->movedAt || !arrival->swappedAt) return;
            arrival->movedAt = now() - start;
            arrival->rasterizations = cache().rasterizations() - *counted;
        });
        return arrival;
    }
};

// Each case starts in the hall of a new game, shown and settled, and asks for one transition.
struct ArrivalCase {
    std::string name;
    std::function<void(FixtureGame&)> setup;
    std::function<void(FixtureGame&)> action;
};

class SceneArrivalTest : public SceneWarmUpTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(SceneArrivalTest, TheNewScenesFramesRasteriseNothingOnTheMainThread) {
    const ArrivalCase& c = GetParam();
    fixture->startNewGame();
    if (c.setup) c.setup(*fixture);
    fixture->finishTransition();
    auto arrival = watchArrival();
    c.action(*fixture);
    fixture->finishTransition();
    ASSERT_TRUE(arrival->movedAt) << "the transition never ended";
    EXPECT_DOUBLE_EQ(*arrival->swappedAt, 250) << "held without need";
    EXPECT_EQ(arrival->rasterizations, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, SceneArrivalTest,
    ::testing::Values(ArrivalCase{"MoveThroughTheDoor", {}, [](FixtureGame& f) { f.tapChild("door"); }},
                      ArrivalCase{"ZoomIntoTheDrawer", {}, [](FixtureGame& f) { f.tapChild("drawer"); }},
                      ArrivalCase{"BackFromTheDrawer", [](FixtureGame& f) { f.tapChild("drawer"); },
                                  [](FixtureGame& f) { f.tapBackButton(); }}),
    [](const ::testing::TestParamInfo<ArrivalCase>& test) { return test.param.name; });

TEST_F(SceneWarmUpTest, WithoutAWarmUpTheSameArrivalIsRasterisedOnTheMainThread) {
    withoutWarmUp();
    fixture->startNewGame();
    fixture->finishTransition();
    auto arrival = watchArrival();
    fixture->tapChild("door");
    fixture->finishTransition();
    ASSERT_TRUE(arrival->movedAt);
    EXPECT_DOUBLE_EQ(*arrival->swappedAt, 250);
    EXPECT_GT(arrival->rasterizations, 0u);
}

// A close-up entered without a fade is left without one: the scene beneath shows in the very frame of
// the touch, so it must have been warmed before, even on a restored game that never showed it.
class InstantBackTest : public SceneWarmUpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InstantBackTest, TheSceneBeneathARestoredCloseUpIsRasterisedAheadOnlyWithAWarmUp) {
    const bool warmed = GetParam();
    fixture->startNewGame();
    navigator().zoomScene(FixtureGame::CLOSE_UP, false);
    fixture->save();
    fixture->restartAndContinue([&](Game&) {
        if (!warmed) withoutWarmUp();
    });
    fixture->advance(FixtureGame::TRANSITION_MS);
    const std::uint64_t before = cache().rasterizations();
    fixture->tapBackButton();
    fixture->advance(FRAME_MS);
    EXPECT_EQ(navigator().currentSceneName(), FixtureGame::FIRST_SCENE);
    if (warmed) {
        EXPECT_EQ(cache().rasterizations(), before);
    } else {
        EXPECT_GT(cache().rasterizations(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(WarmUp, InstantBackTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& test) { return test.param ? "Warmed" : "Cold"; });

// A warm-up slower than the fade: its hand-over paced further out than the host's.
class SlowWarmUpTest : public SceneWarmUpTest {
protected:
    std::optional<runtime::PictureWarmUp> slow;

    void startWithWarmUpTicks(int ticks) {
        fixture->startNewGame();
        fixture->finishTransition();
        slow.emplace(cache(), fixture->host().time().scheduler(), ticks);
    }
};

TEST_F(SlowWarmUpTest, TheSwapWaitsForTheNewScenesPicturesWhenTheyComeWithinTheHold) {
    // Handed over nine ticks after the touch: after the fade-out's quarter second, before the hold's end.
    startWithWarmUpTicks(9);
    auto arrival = watchArrival();
    fixture->tapChild("door");
    fixture->finishTransition();
    fixture->advance(FRAME_MS * SceneNavigator::MAX_SWAP_HOLD_FRAMES);
    ASSERT_TRUE(arrival->movedAt);
    EXPECT_GT(*arrival->swappedAt, 250);
    EXPECT_LT(*arrival->swappedAt, 250 + FRAME_MS * SceneNavigator::MAX_SWAP_HOLD_FRAMES);
    EXPECT_EQ(arrival->rasterizations, 0u);
    EXPECT_DOUBLE_EQ(*arrival->movedAt, *arrival->swappedAt + 250);
}

TEST_F(SlowWarmUpTest, TheSwapWaitsNoLongerThanTheHold) {
    startWithWarmUpTicks(30);
    auto arrival = watchArrival();
    fixture->tapChild("door");
    fixture->finishTransition();
    fixture->advance(FRAME_MS * SceneNavigator::MAX_SWAP_HOLD_FRAMES);
    ASSERT_TRUE(arrival->movedAt);
    EXPECT_NEAR(*arrival->swappedAt, 250 + FRAME_MS * SceneNavigator::MAX_SWAP_HOLD_FRAMES, 0.5);
    EXPECT_GT(arrival->rasterizations, 0u) << "painted before its pictures came";
    EXPECT_FALSE(navigator().isInTransition());
    EXPECT_TRUE(fixture->game()->view()->sceneContainer()->mouseChildren()) << "input stays locked";
}

TEST_F(SceneWarmUpTest, AProgramThatEndsWhileItsNextSceneIsDrawnLeavesNothingBehind) {
    fixture->startNewGame();
    fixture->finishTransition();
    std::weak_ptr<Game> ended = fixture->game();
    fixture->tapChild("door");
    // The worker drawing the study, or done with it, and nothing handed over yet.
    fixture->advance(FRAME_MS);
    ASSERT_GT(fixture->host().pictureWarmUp().pending(), 0u);
    fixture.reset();
    EXPECT_TRUE(ended.expired());
    // The next run starts and plays as if nothing had been.
    fixture = std::make_unique<FixtureGame>();
    fixture->startNewGame();
    fixture->tapChild("door");
    fixture->finishTransition();
    EXPECT_EQ(navigator().currentSceneName(), FixtureGame::SECOND_SCENE);
}

}  // namespace
}  // namespace zorvi::model
