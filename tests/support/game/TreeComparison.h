// Compares a saved game tree with the tree read back from it, attribute by attribute, and checks that
// the context that read it finds each read object under its identifier. Boxed animation flags are not
// kept by a save and read back as false.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "Tavik/ManagedArray.h"
#include "Tavik/ManagedObjectContext.h"
#include "Tavik/ManagedObjectId.h"
#include "Tavik/ManagedValue.h"

namespace zorvi::fixture {

// Walks two trees in step. compareObjects checks one pair and hands each attribute to
// compareValues, which recurses into arrays and returns to compareObjects for nested objects. The
// path grows on the way, as in "game.items[2]", so a failure names its place. A failed ASSERT
// leaves only the current call; the siblings are still compared.
class TreeComparison {
public:
    explicit TreeComparison(Tavik::ManagedObjectContextPtr freshContext) : freshContext_(std::move(freshContext)) {}

    // Nothing records visited objects, so nested objects must not lead back to an ancestor or the
    // recursion would not end.
    void compareObjects(const Tavik::ManagedObject& saved, const Tavik::ManagedObject& restored, const std::string& path) {
        ASSERT_EQ(typeid(saved), typeid(restored)) << path;
        ASSERT_TRUE(saved.contextId()) << path;
        ASSERT_TRUE(restored.contextId()) << path;
        EXPECT_EQ(restored.contextId()->objectId(), saved.contextId()->objectId()) << path;
        // Compares addresses: the context must give the very instance the tree holds, not an equal
        // copy.
        EXPECT_EQ(freshContext_->getManagedObjectById(restored.contextId()).get(), &restored) << path;
        ++objectsCompared_;
        for (const std::string& name : saved.registeredAttributes()) {
            compareValues(saved.getAttribute(name), restored.getAttribute(name), path + "." + name);
        }
    }

    // Counts pairs that got past the ASSERTs, so a caller can tell that the walk went as deep as
    // expected. An object reached by two paths counts twice.
    int objectsCompared() const { return objectsCompared_; }

private:
    void compareValues(const runtime::Value& saved, const runtime::Value& restored, const std::string& path) {
        // References held as identifiers are compared by identifier and not followed.
        if (auto savedId = saved.objectAs<Tavik::ManagedObjectId>()) {
            auto restoredId = restored.objectAs<Tavik::ManagedObjectId>();
            ASSERT_TRUE(restoredId) << path;
            EXPECT_EQ(restoredId->objectId(), savedId->objectId()) << path;
        } else if (auto savedArray = saved.objectAs<Tavik::ManagedArray>()) {
            auto restoredArray = restored.objectAs<Tavik::ManagedArray>();
            ASSERT_TRUE(restoredArray) << path;
            EXPECT_EQ(restoredArray->childType(), savedArray->childType()) << path;
            // Has to be an ASSERT, since the loop below indexes both arrays by the saved length.
            ASSERT_EQ(restoredArray->length(), savedArray->length()) << path;
            for (std::int32_t i = 0; i < savedArray->length(); ++i) {
                compareValues(runtime::Value(savedArray->objectAt(i)), runtime::Value(restoredArray->objectAt(i)),
                              path + "[" + std::to_string(i) + "]");
            }
        } else if (saved.objectAs<Tavik::ManagedValue>()) {
            auto flag = restored.objectAs<Tavik::ManagedValue>();
            ASSERT_TRUE(flag) << path;
            EXPECT_FALSE(flag->booleanValue()) << path;
        } else if (auto savedObject = saved.objectAs<Tavik::ManagedObject>()) {
            auto restoredObject = restored.objectAs<Tavik::ManagedObject>();
            ASSERT_TRUE(restoredObject) << path;
            compareObjects(*savedObject, *restoredObject, path);
        } else {
            // Values of none of the kinds above are left to Value's own equality.
            EXPECT_EQ(restored, saved) << path;
        }
    }

    Tavik::ManagedObjectContextPtr freshContext_;
    int objectsCompared_ = 0;
};

}  // namespace zorvi::fixture
