// A new game's first showings on the phone: the intro, which starts in the very tick of the game's start,
// and the cell, which shows once the intro has played, find their pictures rasterised ahead (by the
// host's picture warm-up), so that the main thread does not rasterise them in their first frames. So does
// a continued game's screen, which shows with no fade before it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "MenuFlow.h"
#include "runtime/core/Installed.h"
#include "runtime/movie/PictureWarmUp.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/SceneView.h"

namespace game {
namespace {

using testing::MenuFlow;

// Param: whether the host's warm-up is installed.
class NewGameWarmUpTest : public ::testing::TestWithParam<bool> {
protected:
    MenuFlow flow;

    // Whether every picture the object shows now, where it is shown, is in the raster cache: asked for
    // again, none is queued.
    bool cached(const runtime::DisplayObject& shown) {
        runtime::PictureWarmUp& warmUp = flow.host().pictureWarmUp();
        const std::size_t before = warmUp.pending();
        warmUp.warm(shown, shown.concatenatedMatrix());
        return warmUp.pending() == before;
    }
};

TEST_P(NewGameWarmUpTest, TheIntroAndTheFirstSceneArePaintedFromTheCacheWhenFirstShown) {
    const bool warmed = GetParam();
    flow.open();
    if (!warmed) runtime::Installed<runtime::PictureWarmUp>::uninstall(&flow.host().pictureWarmUp());
    ASSERT_TRUE(flow.advanceUntil([&] { return flow.menu().buttons() != nullptr; }));
    // A player looks at the menu a moment before touching Play.
    flow.advance(200);
    flow.tapButton("ButtonPlay");
    ASSERT_TRUE(flow.advanceUntil([&] { return flow.game() != nullptr; }));
    // Looked at as each is put on the screen, in the tick before its first frame is drawn.
    std::optional<bool> introCached;
    std::optional<bool> sceneCached;
    const auto& game = *flow.game();
    game.view()->animationContainer()->addEventListener(runtime::DisplayObject::ADDED, [&](runtime::Event& added) {
        if (!introCached) introCached = cached(static_cast<runtime::DisplayObject&>(*added.target()));
    });
    game.animationManager()->addEventListener(zorvi::gameplay::AnimationManager::COMPLETE, [&](runtime::Event&) {
        sceneCached = cached(*game.sceneNavigator()->currentScene()->view());
    });
    ASSERT_TRUE(flow.advanceUntil([&] { return sceneCached.has_value(); }));
    ASSERT_TRUE(introCached);
    EXPECT_EQ(*introCached, warmed) << "the intro's first frame";
    EXPECT_EQ(*sceneCached, warmed) << "the first scene";
}

TEST_P(NewGameWarmUpTest, AContinuedGamesScreenIsPaintedFromTheCacheWhenFirstShown) {
    const bool warmed = GetParam();
    flow.start();
    flow.startNewGame();
    flow.game()->sceneNavigator()->moveToScene("Scene6", false);
    flow.save();
    flow.restart();
    if (!warmed) runtime::Installed<runtime::PictureWarmUp>::uninstall(&flow.host().pictureWarmUp());
    std::optional<bool> screenCached;
    flow.menu().addEventListener(runtime::DisplayObject::ADDED, [&](runtime::Event& added) {
        if (flow.game() && added.target() == flow.game()->view().get()) screenCached = cached(*flow.game()->view());
    });
    flow.tapButton("ButtonContinue");
    ASSERT_TRUE(flow.advanceUntil([&] { return screenCached.has_value(); }));
    EXPECT_EQ(*screenCached, warmed);
}

INSTANTIATE_TEST_SUITE_P(WarmUp, NewGameWarmUpTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& test) { return test.param ? "Warmed" : "Cold"; });

}  // namespace
}  // namespace game
