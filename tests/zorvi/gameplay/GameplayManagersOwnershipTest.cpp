// The gameplay managers, the dialogue queue and the scene scripts are held only by the game and its views:
// a game that ends and leaves the context while a dialogue, a modal question and a cut-scene are open and
// scripts are armed takes them all with it, though its models (and the scenes' scripts) stay in the context.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "support/game/FixtureGame.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/gameplay/DescriptionManager.h"
#include "zorvi/gameplay/InGameMenu.h"
#include "zorvi/gameplay/ModalManager.h"
#include "zorvi/gameplay/SceneController.h"
#include "zorvi/model/Scene.h"
#include "zorvi/view/base/DialogView.h"
#include "zorvi/view/base/GameView.h"

namespace zorvi::gameplay {
namespace {

using fixture::FixtureGame;

class ArmedScript : public SceneController {
public:
    ArmedScript() {
        addEventListener(INIT, [this](runtime::Event&) {
            actionTake("box", "ItemPen", predicateItemNotInInventory("ItemHelp"));
            actionUse("panel", actionMultiple({actionToggle({"light"}), actionDialog({"dialog_Hall_pen"})}));
            actionOnDialogClose("dialog_Hall_pen", actionAddItem("ItemHelp"), predicateEnabled("light"));
            actionCombinationLock("dial", {2, 2, 2});
            actionExit("exit", [] { return std::make_shared<runtime::MovieClip>(); });
        });
    }
};

TEST(GameplayManagersOwnershipTest, AGameThatEndsAndLeavesTheContextTakesItsManagersAndViewsWithIt) {
    FixtureGame fixture(GameSettings::PLATFORM_TABLET, {.withScriptRoom = true});
    fixture.settings().sceneControllerClasses->back() = [] { return std::make_shared<ArmedScript>(); };
    fixture.settings().firstScene = FixtureGame::SCRIPT_ROOM;
    fixture.startNewGame();
    std::vector<std::weak_ptr<runtime::Object>> watched;
    {
        const model::GamePtr game = fixture.game();
        fixture.tapChild("panel");
        game->modalManager()->addModal("modal_question", {"buttonNo", "buttonYes"});
        game->animationManager()->play(CutSceneClass([] {
            auto clip = std::make_shared<runtime::MovieClip>();
            clip->graphics().beginFill(0);
            clip->graphics().drawRect(0, 0, 64, 48);
            return clip;
        }));
        game->descriptionManager()->show("description_Hall_pen");
        ASSERT_TRUE(game->dialogManager()->hasDialogOpened());
        ASSERT_TRUE(game->animationManager()->isPlaying());

        watched = {game,
                   game->modalManager(),
                   game->descriptionManager(),
                   game->animationManager(),
                   game->inGameMenu()->view(),
                   game->dialogManager()->activeDialog()->view(),
                   game->view()->modalContainer()->getChildAt(0),
                   game->view()->animationContainer()->getChildAt(0)};
        // As the shell ends a game: removed, out of the context, let go.
        game->remove();
        game->removeSelfFromContext();
    }
    fixture.createGame();
    for (std::size_t i = 0; i < watched.size(); ++i) EXPECT_TRUE(watched[i].expired()) << "object " << i;
}

}  // namespace
}  // namespace zorvi::gameplay
