// The cell and the cat's close-up, played through taps on the real game: the start state with its two
// starting items, the food into the hole, the cat's close-up and its key, the door that opens when its
// lock has turned, and the way out to the hub.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/Items.h"
#include "game/Line.h"
#include "game/Scenes.h"
#include "game/support/RealGame.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/SceneObject.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RealGame;

std::vector<std::string> heldItems(const zorvi::model::Game& game) {
    std::vector<std::string> names;
    for (const auto& item : game.inventory()->items()->arrayCopy()) {
        names.push_back(std::static_pointer_cast<zorvi::model::Item>(item)->name().value_or(""));
    }
    return names;
}

class Scene1Test : public ::testing::Test {
protected:
    void SetUp() override { play.startNewGame(); }

    bool shown(const std::string& object, const std::string& scene = Scenes::SCENE_1) const {
        return play.object(scene, object).visible();
    }
    bool enabled(const std::string& hotSpot) const { return play.hotSpot(Scenes::SCENE_1, hotSpot).mouseEnabled(); }

    // Takes the food and puts it into the hole: the cat comes up to it.
    void feedTheCat() {
        play.tap("food");
        play.tapSlot(Items::ITEM_FOOD);
        play.tap("hole");
    }
    // Reads the close look at the cat, which zooms into her close-up.
    void lookAtTheCat() {
        play.tap("catClose");
        ASSERT_EQ(play.shownLine(), Line::dialog_Scene1_catClose);
        play.tapDialog();
        play.finishTransition();
        ASSERT_EQ(play.currentScene(), Scenes::SCENE_7);
    }

    RealGame play;
};

TEST(Scene1StartTest, ANewGameStartsInTheCellWithTheFistAloneOrWithTheManualFirstOnTheTelevision) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {zorvi::gameplay::GameSettings::PLATFORM_TABLET, {Items::ITEM_FORCE}},
        {zorvi::gameplay::GameSettings::PLATFORM_MOBILE, {Items::ITEM_FORCE}},
        {zorvi::gameplay::GameSettings::PLATFORM_TV, {Items::ITEM_HELP, Items::ITEM_FORCE}},
    };
    for (const auto& [platform, items] : cases) {
        SCOPED_TRACE(platform);
        RealGame play(platform);
        play.startNewGame();
        EXPECT_EQ(play.currentScene(), Scenes::SCENE_1);
        EXPECT_EQ(heldItems(play.game()), items);
        // Silently, and without a footstep for the first scene.
        EXPECT_THAT(play.takeSounds(), IsEmpty());
    }
}

TEST_F(Scene1Test, TheCellStartsWithItsDoorShutAndTheCatOutOfReach) {
    for (const std::string object : {"doorOpenned", "platePlaced", "noPlate"}) EXPECT_FALSE(shown(object)) << object;
    EXPECT_FALSE(enabled("doorOpen"));
    EXPECT_FALSE(enabled("catClose"));
    for (const std::string child : {"food", "hole", "door", "cat", "prison"}) EXPECT_TRUE(play.reaches(child)) << child;
}

TEST_F(Scene1Test, TheFoodIsTakenEvenWithAnItemSelectedAndGoesIntoTheHoleOnlyAsItself) {
    play.tapSlot(Items::ITEM_FORCE);
    play.tap("food");
    EXPECT_TRUE(play.holds(Items::ITEM_FOOD));
    EXPECT_TRUE(shown("noPlate"));
    EXPECT_FALSE(play.reaches("food"));
    EXPECT_THAT(play.takeSounds(), ElementsAre("PickUpItem"));

    // The fist in the hole: nothing.
    play.tap("hole");
    EXPECT_TRUE(enabled("hole"));
    play.tapSlot(Items::ITEM_FOOD);
    play.tap("hole");
    EXPECT_FALSE(play.holds(Items::ITEM_FOOD));
    EXPECT_TRUE(shown("platePlaced"));
    EXPECT_TRUE(play.reaches("catClose"));
    EXPECT_FALSE(enabled("cat"));
    EXPECT_FALSE(enabled("hole"));
    EXPECT_THAT(play.takeSounds(), ElementsAre("PlatePutDown"));
}

TEST_F(Scene1Test, TheCatsCloseUpOpensOnlyWhenItsLineIsReadWithNothingSelected) {
    feedTheCat();
    play.tapSlot(Items::ITEM_FORCE);
    play.tap("catClose");
    EXPECT_EQ(play.shownLine(), "");
    play.finishTransition();
    EXPECT_EQ(play.currentScene(), Scenes::SCENE_1);

    play.tapSlot(Items::ITEM_FORCE);  // deselects
    lookAtTheCat();
}

TEST_F(Scene1Test, TheKeysLineGivesTheKeyOnceAndTheTagsLineMeows) {
    feedTheCat();
    lookAtTheCat();
    play.takeSounds();
    play.tap("tag");
    ASSERT_EQ(play.shownLine(), Line::dialog_Scene7_tag);
    play.tapDialog();
    EXPECT_THAT(play.takeSounds(), ElementsAre("CatMeow"));

    play.tap("key");
    ASSERT_EQ(play.shownLine(), Line::dialog_Scene7_key);
    EXPECT_FALSE(play.holds(Items::ITEM_KEY));
    play.tapDialog();
    EXPECT_TRUE(play.holds(Items::ITEM_KEY));
    EXPECT_FALSE(shown("key", Scenes::SCENE_7));
    EXPECT_FALSE(play.reaches("key"));

    // From the command room the close-up shows no key either.
    play.tapBack();
    play.finishTransition();
    play.enter({Scenes::SCENE_6, Scenes::SCENE_3});
    play.tap("cat");
    play.finishTransition();
    ASSERT_EQ(play.currentScene(), Scenes::SCENE_7);
    EXPECT_FALSE(play.reaches("key"));
    EXPECT_EQ(play.game().inventory()->itemByName(Items::ITEM_KEY)->quantity(), 1);
}

TEST_F(Scene1Test, TheKeyIsUsedAtOnceAndTheDoorOpensOnlyWhenTheLockHasTurned) {
    play.tap("door");
    EXPECT_EQ(play.shownLine(), Line::dialog_Scene1_door);
    play.tapDialog();
    play.give(Items::ITEM_KEY);
    play.tapSlot(Items::ITEM_KEY);
    play.tap("door");
    EXPECT_EQ(play.shownLine(), "");
    EXPECT_FALSE(play.holds(Items::ITEM_KEY));
    EXPECT_THAT(play.takeSounds(), ElementsAre("UnlockCeilDoors"));

    // The lock still turns: the door is shut, and input stays on.
    play.advance(100);
    EXPECT_TRUE(enabled("door"));
    EXPECT_FALSE(shown("doorOpenned"));
    play.tap("door");
    EXPECT_EQ(play.shownLine(), Line::dialog_Scene1_door);
    play.tapDialog();

    play.finishSounds();
    EXPECT_FALSE(enabled("door"));
    EXPECT_TRUE(play.reaches("doorOpen"));
    EXPECT_TRUE(shown("doorOpenned"));
    EXPECT_THAT(play.takeSounds(), ElementsAre("OpenCeilDoors"));
}

TEST_F(Scene1Test, TheOpenDoorLeadsToTheHubAndTheWayThereDropsTheSelection) {
    play.hotSpot(Scenes::SCENE_1, "doorOpen").mouseEnabled(true);
    play.tapSlot(Items::ITEM_FORCE);
    play.tap("doorOpen");
    EXPECT_EQ(play.selectedItem(), "");
    play.finishTransition();
    EXPECT_EQ(play.currentScene(), Scenes::SCENE_6);
    EXPECT_THAT(play.takeSounds(), ElementsAre("EarthWalk"));
}

}  // namespace
}  // namespace game
