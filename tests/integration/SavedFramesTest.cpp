// A save holds the frame each picture shows when it is taken, also a frame that a script set after the
// last frame tick: the autosave's timer may fire between a touch and the next frame.
#include <gtest/gtest.h>

#include "runtime/display/MovieClip.h"
#include "support/game/FixtureGame.h"
#include "support/game/FixtureScripts.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"

namespace zorvi {
namespace {

using fixture::FixtureGame;
using fixture::StudyScript;

TEST(SavedFramesTest, ASaveTakenBeforeTheNextFrameHoldsTheFrameAScriptHasJustSet) {
    FixtureGame fixture;
    fixture.startNewGame();
    // Set-up: the loaded pen held, in the study.
    fixture.game()->inventory()->addItem("ItemPenLoaded", true);
    fixture.game()->sceneNavigator()->moveToScene(FixtureGame::SECOND_SCENE, false);
    fixture.advance(100);
    fixture.tapSlot("ItemPenLoaded");
    fixture.advance(500);

    // The study's script opens the safe on the touch; no frame passes before the save.
    fixture.tapChild("safe");
    const auto study = fixture.game()->sceneNavigator()->sceneByName(FixtureGame::SECOND_SCENE);
    ASSERT_EQ(study->objectByName("safe")->view()->currentFrame(), StudyScript::SAFE_OPEN_FRAME);
    fixture.save();

    fixture.restartAndContinue();
    const auto safe = fixture.game()->sceneNavigator()->sceneByName(FixtureGame::SECOND_SCENE)->objectByName("safe");
    ASSERT_TRUE(safe->view());
    EXPECT_EQ(safe->currentFrame(), StudyScript::SAFE_OPEN_FRAME);
    EXPECT_EQ(safe->view()->currentFrame(), StudyScript::SAFE_OPEN_FRAME);
}

}  // namespace
}  // namespace zorvi
