// A whole game tree saved to AMF3 and read back into a fresh context.
#include "zorvi/model/Game.h"

#include <gtest/gtest.h>

#include "Tavik/AMFDeserializator.h"
#include "Tavik/AMFSerializator.h"
#include "Tavik/ManagedObjectContext.h"
#include "Tavik/ManagedValue.h"
#include "runtime/time/VirtualTime.h"
#include "support/game/TreeComparison.h"
#include "zorvi/gameplay/SceneParser.h"
#include "zorvi/gameplay/SourceTreeFiles.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"

namespace zorvi::model {
namespace {

using Tavik::ManagedObject;
using Tavik::ManagedObjectContext;
using Tavik::ManagedObjectContextPtr;
using Tavik::ManagedObjectId;
using Tavik::ManagedValue;
using runtime::Value;

// Builds a game in one context, writes it to bytes and reads it into another. The two trees share
// no objects, so whatever the tests find in the restored one has come through the bytes.
class GameTest : public ::testing::Test {
protected:
    // Declared first so that it is destroyed last: the context and the game are gone before the
    // clock is.
    runtime::VirtualTime time;
    ManagedObjectContextPtr context = std::make_shared<ManagedObjectContext>();
    GamePtr game = context->createManagedObject<Game>();

    // A game in mid-play: a language, an inventory with a selection and a used-up item, an open
    // dialogue, and the scenes of two fixture movies with a close-up on the stack.
    void buildGame() {
        // The parts come from the context rather than from make_shared, which gives them the
        // identifiers that the selection and the scene stack refer to.
        auto language = context->createManagedObject<Language>();
        language->names()->push_back("English");
        language->active("English");
        game->language(language);

        auto inventory = context->createManagedObject<Inventory>();
        auto key = item("ItemKey", 1);
        auto bullets = item("ItemBullets", 2);
        inventory->items()->pushMultiple({key, bullets});
        inventory->oldItems()->push(item("ItemFood", 1));
        // The selection is stored as an identifier, not as the item itself. It names the second
        // item, so a reader that fell back to the first would be noticed.
        inventory->selectedItemId(bullets->contextId());
        game->inventory(inventory);

        auto dialogManager = context->createManagedObject<DialogManager>();
        auto dialog = context->createManagedObject<Dialog>();
        dialog->activeLine("dialog_Scene1_door_1");
        dialog->lines()->push_back("dialog_Scene1_door_2");
        dialogManager->activeDialog(dialog);
        game->dialogManager(dialogManager);

        game->sharedData()->push_back(Value::newRecord({{"key", "lampsLit"}, {"value", 2}}));

        auto navigator = context->createManagedObject<SceneNavigator>();
        // The scenes keep the order of their movies: index 0 is Scene1 from the Room movie, index
        // 1 is Scene1Bed from the empty one.
        for (const ScenePtr& scene : parseScenes()) navigator->scenes()->push(scene);
        auto room = std::dynamic_pointer_cast<Scene>(navigator->scenes()->objectAt(0));
        auto closeUp = std::dynamic_pointer_cast<Scene>(navigator->scenes()->objectAt(1));
        // The stack holds identifiers in the same order as the scene list, which lets the
        // reference test compare both with one index.
        navigator->sceneStack()->pushMultiple({room->contextId(), closeUp->contextId()});
        // Plain values need a wrapper to be stored in a managed collection. One false and one true
        // show that they are not all read back alike.
        navigator->sceneAnimations()->pushMultiple({std::make_shared<ManagedValue>(false),
                                                    std::make_shared<ManagedValue>(true)});
        game->sceneNavigator(navigator);

        // Play has moved on from the movie's placement.
        room->objects()->objectAt(1)->setAttribute(SceneObject::ATTRIBUTE_CURRENT_FRAME, 2);
        room->hotSpots()->objectAt(0)->setAttribute(HotSpot::ATTRIBUTE_MOUSE_ENABLED, false);
        room->scaleX(0.75);
        room->scaleY(0.75);
    }

    std::vector<ScenePtr> parseScenes() {
        runtime::AssetManifest manifest({gameplay::sceneFixture("Room", "Room.svg"),
                                         gameplay::sceneFixture("Empty", "Empty.svg")},
                                        gameplay::sourceTreeFiles());
        std::vector<gameplay::SceneMovieClass> classes;
        for (const auto& member : manifest.members()) {
            // The factories refer to the local manifest and its members, so they must not be
            // called after this method returns. Settling the clock before the return sees to that.
            classes.push_back([&manifest, &member] { return manifest.movieClass(member)->instantiateContainer(); });
        }
        // Names and movies are paired by position.
        gameplay::SceneParser parser(classes, {"Scene1", "Scene1Bed"}, context);
        parser.parse();
        // parse() only begins the work. The scenes are complete once the clock has run out of
        // pending tasks.
        time.settle();
        EXPECT_EQ(parser.scenes().size(), 2u);
        return parser.scenes();
    }

    ItemPtr item(const char* name, std::int32_t quantity) {
        auto item = context->createManagedObject<Item>();
        item->name(name);
        item->quantity(quantity);
        return item;
    }

    GamePtr saveAndRestore(const ManagedObjectContextPtr& freshContext) {
        Value bytes = ManagedObject::serializeObject<Tavik::AMFSerializator>(*game);
        // The restored root is made outside any context, and deserialize then fills it and ties
        // the tree to the fresh one.
        auto restored = std::make_shared<Game>();
        Tavik::AMFDeserializator reader;
        freshContext->deserialize(bytes, reader, restored);
        return restored;
    }
};

TEST_F(GameTest, AWholeTreeComesBackWithItsAttributesAndIdentifiers) {
    buildGame();
    auto freshContext = std::make_shared<ManagedObjectContext>();
    GamePtr restored = saveAndRestore(freshContext);

    fixture::TreeComparison comparison(freshContext);
    comparison.compareObjects(*game, *restored, "game");
    // The game, its four parts, one dialogue, three items, a scene of seven children and an empty one.
    EXPECT_EQ(comparison.objectsCompared(), 1 + 4 + 1 + 3 + 8 + 1);
}

TEST_F(GameTest, RestoredReferencesResolveToTheRestoredRecords) {
    buildGame();
    auto freshContext = std::make_shared<ManagedObjectContext>();
    GamePtr restored = saveAndRestore(freshContext);

    const auto& inventory = restored->inventory();
    // Compares pointers, not contents: the identifier has to lead to the very item in the restored
    // list, not to a second copy of it.
    EXPECT_EQ(freshContext->getManagedObjectById(inventory->selectedItemId()), inventory->items()->objectAt(1));

    const auto& navigator = restored->sceneNavigator();
    for (std::int32_t i = 0; i < 2; ++i) {
        auto stacked = std::dynamic_pointer_cast<ManagedObjectId>(navigator->sceneStack()->objectAt(i));
        EXPECT_EQ(freshContext->getManagedObjectById(stacked), navigator->scenes()->objectAt(i));
        auto scene = std::dynamic_pointer_cast<Scene>(navigator->scenes()->objectAt(i));
        ASSERT_TRUE(scene);
        EXPECT_TRUE(scene->loaded());
    }
    // Each identifier of the child order names a hot spot or object of that scene, in the movie's order.
    auto room = std::dynamic_pointer_cast<Scene>(navigator->scenes()->objectAt(0));
    ASSERT_TRUE(room);
    // Hot spots and objects are kept in two lists but lie mixed in the movie. Only the child order
    // tells that the first hot spot comes between objects 0 and 1.
    const std::vector<Tavik::ManagedObjectPtr> expectedOrder{
        room->objects()->objectAt(0), room->hotSpots()->objectAt(0), room->objects()->objectAt(1),
        room->objects()->objectAt(2), room->hotSpots()->objectAt(1), room->objects()->objectAt(3),
        room->objects()->objectAt(4)};
    ASSERT_EQ(room->childrenOrder()->length(), 7);
    for (std::int32_t i = 0; i < 7; ++i) {
        auto id = std::dynamic_pointer_cast<ManagedObjectId>(room->childrenOrder()->objectAt(i));
        EXPECT_EQ(freshContext->getManagedObjectById(id), expectedOrder[static_cast<std::size_t>(i)]) << i;
    }
    // New records continue after the largest saved identifier.
    EXPECT_EQ(freshContext->createManagedObject<Item>()->contextId()->objectId(),
              context->createManagedObject<Item>()->contextId()->objectId());
}

// Absence has three forms after reading: an identifier that is not concrete for the selection, an
// empty text for the active language, and a null pointer for the dialogue manager that was never
// set.
TEST_F(GameTest, NoSelectionAndNoActiveLanguageComeBackAsSuch) {
    game->inventory(context->createManagedObject<Inventory>());
    game->language(context->createManagedObject<Language>());
    GamePtr restored = saveAndRestore(std::make_shared<ManagedObjectContext>());
    EXPECT_FALSE(restored->inventory()->selectedItemId()->isConcrete());
    EXPECT_EQ(restored->language()->active(), "");
    EXPECT_EQ(restored->dialogManager(), nullptr);
}

}  // namespace
}  // namespace zorvi::model
