// A whole game tree saved to AMF3 and read back into a fresh context.
#include "zorvi/model/Game.h"

#include <gtest/gtest.h>

#include "Tavik/AMFDeserializator.h"
#include "Tavik/AMFSerializator.h"
#include "Tavik/ManagedObjectContext.h"
#include "Tavik/ManagedValue.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"

namespace zorvi::model {
namespace {

using Tavik::ManagedArray;
using Tavik::ManagedObject;
using Tavik::ManagedObjectContext;
using Tavik::ManagedObjectContextPtr;
using Tavik::ManagedObjectId;
using Tavik::ManagedValue;
using runtime::Value;

// Compares a saved tree with the tree read back from it, attribute by attribute, and checks that the
// fresh context finds each read object under its identifier. Boxed animation flags are not kept by a
// save and read back as false.
class TreeComparison {
public:
    explicit TreeComparison(ManagedObjectContextPtr freshContext) : _freshContext(std::move(freshContext)) {}

    void compareObjects(const ManagedObject& saved, const ManagedObject& restored, const std::string& path) {
        ASSERT_EQ(typeid(saved), typeid(restored)) << path;
        ASSERT_TRUE(saved.contextId()) << path;
        ASSERT_TRUE(restored.contextId()) << path;
        EXPECT_EQ(restored.contextId()->objectId(), saved.contextId()->objectId()) << path;
        EXPECT_EQ(_freshContext->getManagedObjectById(restored.contextId()).get(), &restored) << path;
        ++_objectsCompared;
        for (const std::string& name : saved.registeredAttributes()) {
            compareValues(saved.getAttribute(name), restored.getAttribute(name), path + "." + name);
        }
    }

    int objectsCompared() const { return _objectsCompared; }

private:
    void compareValues(const Value& saved, const Value& restored, const std::string& path) {
        if (auto savedId = saved.objectAs<ManagedObjectId>()) {
            auto restoredId = restored.objectAs<ManagedObjectId>();
            ASSERT_TRUE(restoredId) << path;
            EXPECT_EQ(restoredId->objectId(), savedId->objectId()) << path;
        } else if (auto savedArray = saved.objectAs<ManagedArray>()) {
            auto restoredArray = restored.objectAs<ManagedArray>();
            ASSERT_TRUE(restoredArray) << path;
            EXPECT_EQ(restoredArray->childType(), savedArray->childType()) << path;
            ASSERT_EQ(restoredArray->length(), savedArray->length()) << path;
            for (std::int32_t i = 0; i < savedArray->length(); ++i) {
                compareValues(Value(savedArray->objectAt(i)), Value(restoredArray->objectAt(i)),
                              path + "[" + std::to_string(i) + "]");
            }
        } else if (saved.objectAs<ManagedValue>()) {
            auto flag = restored.objectAs<ManagedValue>();
            ASSERT_TRUE(flag) << path;
            EXPECT_FALSE(flag->booleanValue()) << path;
        } else if (auto savedObject = saved.objectAs<ManagedObject>()) {
            auto restoredObject = restored.objectAs<ManagedObject>();
            ASSERT_TRUE(restoredObject) << path;
            compareObjects(*savedObject, *restoredObject, path);
        } else {
            EXPECT_EQ(restored, saved) << path;
        }
    }

    ManagedObjectContextPtr _freshContext;
    int _objectsCompared = 0;
};

class GameTest : public ::testing::Test {
protected:
    ManagedObjectContextPtr context = std::make_shared<ManagedObjectContext>();
    GamePtr game = context->createManagedObject<Game>();

    // A game in mid-play: a language, an inventory with a selection and a used-up item, an open
    // dialogue, two scenes with mixed children and a close-up on the stack.
    void buildGame() {
        auto language = context->createManagedObject<Language>();
        language->names()->push_back("English");
        language->active("English");
        game->language(language);

        auto inventory = context->createManagedObject<Inventory>();
        auto key = item("ItemKey", 1);
        auto bullets = item("ItemBullets", 2);
        inventory->items()->pushMultiple({key, bullets});
        inventory->oldItems()->push(item("ItemFood", 1));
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
        auto cell = scene("Scene1");
        auto closeUp = scene("Scene1Bed");
        navigator->scenes()->pushMultiple({cell, closeUp});
        navigator->sceneStack()->pushMultiple({cell->contextId(), closeUp->contextId()});
        navigator->sceneAnimations()->pushMultiple({std::make_shared<ManagedValue>(false),
                                                    std::make_shared<ManagedValue>(true)});
        game->sceneNavigator(navigator);
    }

    ItemPtr item(const char* name, std::int32_t quantity) {
        auto item = context->createManagedObject<Item>();
        item->name(name);
        item->quantity(quantity);
        return item;
    }

    ScenePtr scene(const std::string& name) {
        auto scene = context->createManagedObject<Scene>();
        scene->name(name);
        scene->width(1050);
        scene->height(700);
        scene->scaleX(0.75);
        scene->scaleY(0.75);
        auto door = context->createManagedObject<HotSpot>();
        door->name("door");
        door->x(12.5);
        door->rotation(30);
        door->mouseEnabled(false);
        auto lamp = context->createManagedObject<SceneObject>();
        lamp->name("lamp");
        lamp->asset(name + "Lamp");
        lamp->currentFrame(3);
        lamp->alpha(0.5);
        lamp->visible(false);
        auto decoration = context->createManagedObject<SceneObject>();
        decoration->name("instance4");
        decoration->asset(name + "Background");
        scene->objects()->pushMultiple({decoration, lamp});
        scene->hotSpots()->push(door);
        scene->childrenOrder()->pushMultiple({decoration->contextId(), door->contextId(), lamp->contextId()});
        return scene;
    }

    GamePtr saveAndRestore(const ManagedObjectContextPtr& freshContext) {
        Value bytes = ManagedObject::serializeObject<Tavik::AMFSerializator>(*game);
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

    TreeComparison comparison(freshContext);
    comparison.compareObjects(*game, *restored, "game");
    // The game, its four parts, one dialogue, three items, two scenes of three children each.
    EXPECT_EQ(comparison.objectsCompared(), 1 + 4 + 1 + 3 + 2 * 4);
}

TEST_F(GameTest, RestoredReferencesResolveToTheRestoredRecords) {
    buildGame();
    auto freshContext = std::make_shared<ManagedObjectContext>();
    GamePtr restored = saveAndRestore(freshContext);

    const auto& inventory = restored->inventory();
    EXPECT_EQ(freshContext->getManagedObjectById(inventory->selectedItemId()), inventory->items()->objectAt(1));

    const auto& navigator = restored->sceneNavigator();
    for (std::int32_t i = 0; i < 2; ++i) {
        auto stacked = std::dynamic_pointer_cast<ManagedObjectId>(navigator->sceneStack()->objectAt(i));
        EXPECT_EQ(freshContext->getManagedObjectById(stacked), navigator->scenes()->objectAt(i));
        auto scene = std::dynamic_pointer_cast<Scene>(navigator->scenes()->objectAt(i));
        ASSERT_TRUE(scene);
        EXPECT_TRUE(scene->loaded());
        const auto& order = scene->childrenOrder();
        EXPECT_EQ(freshContext->getManagedObjectById(std::dynamic_pointer_cast<ManagedObjectId>(order->objectAt(0))),
                  scene->objects()->objectAt(0));
        EXPECT_EQ(freshContext->getManagedObjectById(std::dynamic_pointer_cast<ManagedObjectId>(order->objectAt(1))),
                  scene->hotSpots()->objectAt(0));
        EXPECT_EQ(freshContext->getManagedObjectById(std::dynamic_pointer_cast<ManagedObjectId>(order->objectAt(2))),
                  scene->objects()->objectAt(1));
    }
    // New records continue after the largest saved identifier.
    EXPECT_EQ(freshContext->createManagedObject<Item>()->contextId()->objectId(),
              context->createManagedObject<Item>()->contextId()->objectId());
}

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
