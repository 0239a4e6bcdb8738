// Starting a game through the game root: a new game and a continued one on the fixture content.
#include "zorvi/model/Game.h"

#include <gtest/gtest.h>

#include "support/game/FixtureGame.h"
#include "zorvi/event/SceneEvent.h"
#include "zorvi/model/Scene.h"

namespace zorvi::model {
namespace {

using fixture::FixtureGame;

TEST(GameStartTest, ANewGameCompletesAfterItsFirstScene) {
    FixtureGame fixture;
    fixture.startNewGame();
    EXPECT_EQ(fixture.completions(), 1);
    EXPECT_EQ(fixture.game()->sceneNavigator()->currentSceneName(), FixtureGame::FIRST_SCENE);
}

TEST(GameStartTest, AContinuedGameCompletesWithinInit) {
    FixtureGame fixture;
    fixture.startNewGame();
    fixture.save();
    fixture.restartAndContinue();
    EXPECT_EQ(fixture.completions(), 1);
    EXPECT_EQ(fixture.game()->sceneNavigator()->currentSceneName(), FixtureGame::FIRST_SCENE);
}

}  // namespace
}  // namespace zorvi::model
