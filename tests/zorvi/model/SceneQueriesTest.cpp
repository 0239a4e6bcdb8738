// Finding a scene's children by name and comparing scenes by identifier.
#include <gtest/gtest.h>

#include "Tavik/ManagedObjectContext.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"

namespace zorvi::model {
namespace {

TEST(SceneQueriesTest, ChildrenAreFoundByNameFirstMatchFirstAndOnlyInTheirOwnKind) {
    auto context = std::make_shared<Tavik::ManagedObjectContext>();
    auto scene = context->createManagedObject<Scene>();
    // Creates an object in the shared context and appends it to the scene, so the order of calls
    // is the order of the list. The second lamp's pointer is dropped by the caller, as only the
    // first is compared.
    auto addObject = [&](const char* name) {
        auto object = context->createManagedObject<SceneObject>();
        object->name(name);
        scene->objects()->push(object);
        return object;
    };
    auto firstLamp = addObject("lamp");
    addObject("lamp");
    auto door = context->createManagedObject<HotSpot>();
    door->name("door");
    scene->hotSpots()->push(door);

    EXPECT_EQ(scene->objectByName("lamp"), firstLamp);
    EXPECT_EQ(scene->hotSpotByName("door"), door);
    // A name held by the other kind gives null, and so does one that differs only in case, as
    // "Lamp" does below.
    EXPECT_EQ(scene->objectByName("door"), nullptr);
    EXPECT_EQ(scene->hotSpotByName("lamp"), nullptr);
    EXPECT_EQ(scene->objectByName("Lamp"), nullptr);
}

TEST(SceneQueriesTest, ScenesAreEqualByTheTextOfTheirIdentifiersNotByName) {
    auto context = std::make_shared<Tavik::ManagedObjectContext>();
    auto hall = context->createManagedObject<Scene>();
    auto otherHall = context->createManagedObject<Scene>();
    hall->name("Hall");
    otherHall->name("Hall");
    EXPECT_TRUE(hall->equals(hall));
    EXPECT_FALSE(hall->equals(otherHall));
    EXPECT_FALSE(hall->equals(nullptr));

    // A restored copy carries the same identifier text in another object.
    auto restored = std::make_shared<Scene>();
    // The identifier is a new object built from the same text, so comparing pointers would find a
    // difference. The scene was made outside the context and needs its identifier set by hand.
    restored->contextId(std::make_shared<Tavik::ManagedObjectId>(hall->contextId()->objectId()));
    // Asked from both sides, since equality has to be symmetric.
    EXPECT_TRUE(hall->equals(restored));
    EXPECT_TRUE(restored->equals(hall));
}

}  // namespace
}  // namespace zorvi::model
