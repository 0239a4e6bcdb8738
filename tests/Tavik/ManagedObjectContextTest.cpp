/*
 * Checks the registry that gives managed objects their identifiers, finds them again and owns
 * them. Creation numbers objects id0, id1 and so on; removal empties a slot without freeing its
 * number, whereas a reset forgets the objects and restarts the count. The list of objects that
 * require initialisation is kept apart and outlives a reset. Objects can also exist outside a
 * context, and then have no identifier unless one is set by hand.
 */
#include "Tavik/ManagedObjectContext.h"

#include <gtest/gtest.h>

#include "runtime/core/Errors.h"

namespace Tavik {
namespace {

class Initialised : public ManagedObject {
public:
    // The flag is set during construction, so it is already in place when the context takes the
    // object in.
    Initialised() { requiresInitialization(true); }
};

class ManagedObjectContextTest : public ::testing::Test {
protected:
    ManagedObjectContextPtr context = std::make_shared<ManagedObjectContext>();

    static std::string idOf(const ManagedObjectPtr& object) { return object->contextId()->objectId(); }
};

TEST_F(ManagedObjectContextTest, IdentifiersCountFromZeroAndStartAgainAfterAReset) {
    auto first = context->createManagedObject<ManagedObject>();
    auto second = context->createManagedObject<ManagedObject>();
    EXPECT_EQ(idOf(first), "id0");
    EXPECT_EQ(idOf(second), "id1");
    EXPECT_EQ(first->contextReference(), context);
    EXPECT_EQ(context->getManagedObjectById(second->contextId()), second);

    context->resetContext();
    EXPECT_EQ(context->getManagedObjectById(first->contextId()), nullptr);
    // The old first object still carries id0 as well, so an identifier kept across a reset can
    // find a different object afterwards.
    EXPECT_EQ(idOf(context->createManagedObject<ManagedObject>()), "id0");
}

TEST_F(ManagedObjectContextTest, RemovalEmptiesTheSlotAndASecondRemovalFails) {
    context->createManagedObject<ManagedObject>();
    auto removed = context->createManagedObject<ManagedObject>();
    removed->removeSelfFromContext();
    EXPECT_EQ(context->getManagedObjectById(removed->contextId()), nullptr);
    // The object keeps its identifier and context, and the identifier stays taken.
    EXPECT_EQ(idOf(removed), "id1");
    EXPECT_EQ(removed->contextReference(), context);
    EXPECT_EQ(idOf(context->createManagedObject<ManagedObject>()), "id2");
    try {
        context->removeFromContext(removed->contextId());
        FAIL();
    } catch (const runtime::Error& error) {
        EXPECT_STREQ(error.what(), "ManagedObject with id1 does not exist!");
    }
    // Three slots exist by now, so id9 lies past the end; that throws just like the emptied slot
    // of id1.
    EXPECT_THROW(context->removeFromContext(std::make_shared<ManagedObjectId>("id9")), runtime::Error);
}

TEST_F(ManagedObjectContextTest, LookUpsOfNoObjectGiveNone) {
    context->createManagedObject<ManagedObject>();
    EXPECT_EQ(context->getManagedObjectById(nullptr), nullptr);
    EXPECT_EQ(context->getManagedObjectById(ManagedObjectId::UNDEFINED), nullptr);
    EXPECT_EQ(context->getManagedObjectById(std::make_shared<ManagedObjectId>("")), nullptr);
    // Only id0 exists, so index 5 is past the last slot. A lookup answers null here, while
    // removing such an identifier throws.
    EXPECT_EQ(context->getManagedObjectById(std::make_shared<ManagedObjectId>("id5")), nullptr);
}

TEST_F(ManagedObjectContextTest, ObjectsRequiringInitialisationAreListedUntilDropped) {
    auto plain = context->createManagedObject<ManagedObject>();
    auto listed = context->createManagedObject<Initialised>();
    EXPECT_EQ(context->requireInitialization(), (std::vector<ManagedObjectPtr>{listed}));
    context->resetContext();
    // The list survives the reset, so it has to be dropped in a separate step once its objects
    // have been dealt with.
    EXPECT_EQ(context->requireInitialization().size(), 1u);
    context->dropRequireInitialization();
    EXPECT_TRUE(context->requireInitialization().empty());
}

TEST_F(ManagedObjectContextTest, CreatingInNoContextMakesAnObjectWithoutIdentifier) {
    auto outside = ManagedObjectContext::createManagedObjectInContext<ManagedObject>(nullptr);
    EXPECT_EQ(outside->contextId(), nullptr);
    EXPECT_EQ(outside->contextReference(), nullptr);
    outside->removeSelfFromContext();  // nothing to do
    auto inside = ManagedObjectContext::createManagedObjectInContext<ManagedObject>(context);
    EXPECT_EQ(idOf(inside), "id0");
}

TEST_F(ManagedObjectContextTest, EqualsByIdComparesIdentifierTexts) {
    auto registered = context->createManagedObject<ManagedObject>();
    auto twin = std::make_shared<ManagedObject>();
    // With an identifier set by hand, twin equals registered by text alone, although it was never
    // added to the context and the two identifiers are distinct objects.
    twin->contextId(std::make_shared<ManagedObjectId>("id0"));
    auto outside = std::make_shared<ManagedObject>();
    EXPECT_TRUE(registered->equalsById(twin));
    EXPECT_FALSE(outside->equalsById(registered));
    EXPECT_FALSE(registered->equalsById(outside));
    EXPECT_FALSE(registered->equalsById(nullptr));
}

TEST_F(ManagedObjectContextTest, AContextOutsideASharedPointerIsRefused) {
    ManagedObjectContext onTheStack;
    auto object = std::make_shared<ManagedObject>();
    EXPECT_THROW(onTheStack.addToContext(object), runtime::StateError);
    // The refusal comes before an identifier is assigned, so a failed add leaves the object
    // without one.
    EXPECT_EQ(object->contextId(), nullptr);
}

TEST_F(ManagedObjectContextTest, TheContextKeepsItsObjectsAlive) {
    // The returned pointer is dropped at the end of this statement, so from here on only the
    // context owns the object.
    std::weak_ptr<ManagedObject> watched = context->createManagedObject<ManagedObject>();
    EXPECT_FALSE(watched.expired());
    context.reset();
    EXPECT_TRUE(watched.expired());  // and no cycle keeps either alive
}

}  // namespace
}  // namespace Tavik
