// Hands out identifiers, keeps every registered managed object by its identifier, and loads a saved tree
// into a target object with the identifiers it was saved with.
//
// The table holds strong references and a removal only empties a slot: the context never destroys an
// object. Objects refer back to it weakly, so a context must be owned by a std::shared_ptr.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Tavik/ManagedObject.h"
#include "Tavik/ManagedObjectId.h"
#include "runtime/core/Object.h"

namespace Tavik {

class IDeserializator;

class ManagedObjectContext : public runtime::Object {
public:
    ManagedObjectContext() = default;

    // With a context, that context's createManagedObject; without one, a new object outside any context.
    template <class ObjectClass>
    static std::shared_ptr<ObjectClass> createManagedObjectInContext(const std::shared_ptr<ManagedObjectContext>& context) {
        return context ? context->createManagedObject<ObjectClass>() : std::make_shared<ObjectClass>();
    }
    // A new object with its constructor's defaults, added to this context.
    template <class ObjectClass>
    std::shared_ptr<ObjectClass> createManagedObject() {
        auto object = std::make_shared<ObjectClass>();
        addToContext(object);
        return object;
    }

    // Gives the object the identifier "id" + counter and this context, and lists it for initialisation
    // when it requires that.
    void addToContext(const ManagedObjectPtr& managedObject);
    // Empties the object's slot; an Error when the table holds no object under the identifier's text.
    void removeFromContext(const ManagedObjectIdPtr& id);
    // None for none, for an identifier that is not concrete, and for a missing or emptied slot.
    ManagedObjectPtr getManagedObjectById(const ManagedObjectIdPtr& id) const;
    // An empty table and the counter back at 0; the initialisation list stays.
    void resetContext();

    std::vector<ManagedObjectPtr> requireInitialization() const { return requireInitialization_; }
    void dropRequireInitialization() { requireInitialization_.clear(); }

    // Resets the context, reads target from the data (or from the deserializator's own data when it is
    // ready, going back to its root), then registers every object of the tree that carries an identifier,
    // depth first; the counter continues after the largest loaded index. Returns target.
    ManagedObjectPtr deserialize(const runtime::Value& data, IDeserializator& deserializator, ManagedObjectPtr target);
    template <class T>
    std::shared_ptr<T> deserialize(const runtime::Value& data, IDeserializator& deserializator,
                                   std::shared_ptr<T> target) {
        deserialize(data, deserializator, ManagedObjectPtr(target));
        return target;
    }

    std::string className() const override { return "ManagedObjectContext"; }

private:
    void deserializeIds(const ManagedObjectPtr& object);
    void addToContextWithId(const ManagedObjectPtr& managedObject);
    std::shared_ptr<ManagedObjectContext> self();

    std::unordered_map<std::string, ManagedObjectPtr> managedObjects_;
    std::uint32_t idCounter_ = 0;
    std::vector<ManagedObjectPtr> requireInitialization_;
};

using ManagedObjectContextPtr = std::shared_ptr<ManagedObjectContext>;

}  // namespace Tavik
