// A game saved in mid-play and continued in the next run of the program: the same tree, identifiers
// included, and on screen what was there (the close-up with its back button, the open dialogue, the held
// items with the selected one and its picture).
#include "zorvi/model/Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "Tavik/AMFSerializator.h"
#include "runtime/data/LocalStore.h"
#include "runtime/data/amf3/Decoder.h"
#include "runtime/display/TextField.h"
#include "support/game/FixtureGame.h"
#include "zorvi/model/Dialog.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/view/base/DialogView.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/InventoryView.h"
#include "zorvi/view/base/ItemView.h"
#include "zorvi/view/base/ItemZoomView.h"
#include "zorvi/view/base/SceneNavigatorView.h"
#include "zorvi/view/base/SceneView.h"

namespace zorvi::model {
namespace {

using fixture::FixtureGame;

runtime::Value decoded(const runtime::Value& bytes) {
    return runtime::amf3::Decoder::decode(bytes.bytes()->data(), bytes.bytes()->length());
}

// The record tree that a save of the game holds.
runtime::Value treeOf(Game& game) { return decoded(Tavik::ManagedObject::serializeObject<Tavik::AMFSerializator>(game)); }

template <class View>
View& shown(const std::shared_ptr<View>& view, const char* what) {
    if (!view) throw std::logic_error(std::string("No view: ") + what);
    return *view;
}

// Every object of the tree that carries an identifier is the one its context holds under it.
struct Registered {
    int count = 0;
    int largestIndex = -1;
};

void expectRegistered(const Tavik::ManagedObject& object, const Tavik::ManagedObjectContext& context, Registered& found) {
    if (object.contextId()) {
        EXPECT_EQ(context.getManagedObjectById(object.contextId()).get(), &object) << object.contextId()->objectId();
        ++found.count;
        found.largestIndex = std::max<int>(found.largestIndex, object.contextId()->extractIndex());
    }
    for (const std::string& name : object.registeredAttributes()) {
        const runtime::Value value = object.getAttribute(name);
        if (auto array = value.objectAs<Tavik::ManagedArray>()) {
            array->each([&](const Tavik::ManagedObjectPtr& element) { expectRegistered(*element, context, found); });
        } else if (auto part = value.objectAs<Tavik::ManagedObject>(); part && !value.objectAs<Tavik::ManagedObjectId>()) {
            expectRegistered(*part, context, found);
        }
    }
}

class GameContinueTest : public ::testing::Test {
protected:
    FixtureGame fixture;
    runtime::Value savedTree;

    // In the hall the pen is taken and the handbook found; in the drawer's close-up the note is read (its
    // first line on screen, the second waiting) and the handbook selected; then the game is saved.
    void playAndSave() {
        fixture.startNewGame();
        auto& game = *fixture.game();
        fixture.tapChild("pen");
        fixture.tapDialog();
        game.inventory()->addItem("ItemHelp");
        fixture.tapChild("drawer");
        fixture.finishTransition();
        fixture.tapChild("note");
        game.inventory()->selectItem("ItemHelp");
        fixture.advance(1000);
        ASSERT_TRUE(game.dialogManager()->hasDialogOpened());
        fixture.save();
        savedTree = decoded(runtime::LocalStore::open(FixtureGame::SAVE_LOCATION)->get("save"));
    }
};

TEST_F(GameContinueTest, TheContinuedTreeIsTheSavedOneWithItsIdentifiers) {
    playAndSave();
    runtime::Value loadedTree;
    fixture.restartAndContinue([&](Game& game) { loadedTree = treeOf(game); });
    EXPECT_EQ(loadedTree, savedTree);
    // Starting the continued game changes nothing of it.
    EXPECT_EQ(treeOf(*fixture.game()), savedTree);
    Registered registered;
    expectRegistered(*fixture.game(), *fixture.context(), registered);
    // The game, its four parts, the dialogue, two items, three scenes with their twelve children.
    EXPECT_EQ(registered.count, 1 + 4 + 1 + 2 + 3 + 12);
    // New records continue after the largest saved identifier.
    auto next = fixture.context()->createManagedObject<Item>();
    EXPECT_EQ(next->contextId()->extractIndex(), registered.largestIndex + 1);
}

TEST_F(GameContinueTest, TheCloseUpTheDialogueAndTheInventoryComeBackOnScreen) {
    playAndSave();
    fixture.restartAndContinue();
    auto& game = *fixture.game();
    ASSERT_EQ(fixture.completions(), 1);
    auto& navigator = *game.sceneNavigator();
    EXPECT_EQ(navigator.currentSceneName(), FixtureGame::CLOSE_UP);
    EXPECT_TRUE(navigator.hasSceneZoomed());
    auto& navigatorView = shown(navigator.view(), "navigator");
    EXPECT_EQ(shown(navigator.currentScene()->view(), "close-up").parent(), navigatorView.sceneContainer().get());
    EXPECT_EQ(navigatorView.sceneContainer()->numChildren(), 1);
    EXPECT_TRUE(navigatorView.backButton()->visible());

    // The dialogue shows its line again and goes on with the waiting one.
    auto dialog = game.dialogManager()->activeDialog();
    ASSERT_TRUE(dialog);
    auto& panel = shown(dialog->view(), "dialogue");
    EXPECT_NE(panel.stage(), nullptr);
    EXPECT_EQ(panel.textDisplay()->text(), "Dear agent,");
    fixture.tapDialog();
    EXPECT_EQ(panel.textDisplay()->text(), "the pen takes bullets.");
    fixture.tapDialog();
    EXPECT_FALSE(game.dialogManager()->hasDialogOpened());

    // Both items in their slots, the handbook selected, its picture over the screen.
    auto& inventory = *game.inventory();
    ASSERT_EQ(inventory.items()->length(), 2);
    for (const char* name : {"ItemPen", "ItemHelp"}) EXPECT_NE(fixture.slotView(name)->stage(), nullptr) << name;
    auto handbook = inventory.selectedItem();
    ASSERT_TRUE(handbook);
    EXPECT_EQ(handbook->name(), "ItemHelp");
    fixture.advance(1000);
    EXPECT_DOUBLE_EQ(shown(handbook->view(), "slot").selectedBackground()->alpha(), 1);
    auto& picture = shown(handbook->zoomView(), "close-up picture");
    EXPECT_NE(picture.stage(), nullptr);

    // A tap on the picture deselects; the back button then leaves the close-up that was entered before the
    // save without a fade.
    fixture.tap(picture);
    fixture.advance(1000);
    EXPECT_EQ(inventory.selectedItem(), nullptr);
    fixture.tapBackButton();
    EXPECT_EQ(navigator.currentSceneName(), FixtureGame::FIRST_SCENE);
    auto& hall = shown(navigator.currentScene()->view(), "hall");
    EXPECT_EQ(hall.parent(), navigatorView.sceneContainer().get()) << "swapped at once";
    EXPECT_DOUBLE_EQ(hall.alpha(), 1);
    EXPECT_FALSE(navigatorView.backButton()->visible());
}

}  // namespace
}  // namespace zorvi::model
