/*
 * Numbers managed objects and finds them again by identifier text in one table. New objects take
 * their number from a running counter, while a loaded tree keeps its saved identifiers and moves
 * the counter past them, so that later additions do not collide. Both ways also fill the list of
 * objects awaiting initialisation.
 */
#include "Tavik/ManagedObjectContext.h"

#include <algorithm>

#include "Tavik/IDeserializator.h"
#include "Tavik/ManagedArray.h"
#include "Tavik/ManagedMap.h"
#include "runtime/core/Errors.h"

namespace Tavik {

void ManagedObjectContext::addToContext(const ManagedObjectPtr& managedObject) {
    // Fetched first because self can throw; at this point neither the table nor the object has
    // changed.
    auto context = self();
    // The counter is read before it is raised, so the first object after a reset gets "id0" and
    // the next "id1".
    auto id = std::make_shared<ManagedObjectId>("id" + std::to_string(idCounter_));
    managedObjects_[id->objectId()] = managedObject;
    managedObject->contextId(id);
    managedObject->contextReference(context);
    ++idCounter_;
    if (managedObject->requiresInitialization()) requireInitialization_.push_back(managedObject);
}

void ManagedObjectContext::removeFromContext(const ManagedObjectIdPtr& id) {
    const std::string text = id ? id->objectId() : "null";
    auto found = managedObjects_.find(text);
    // An emptied slot counts as missing, so removing the same identifier twice throws the second
    // time.
    if (found == managedObjects_.end() || !found->second) {
        throw runtime::Error("ManagedObject with " + text + " does not exist!");
    }
    found->second = nullptr;
}

ManagedObjectPtr ManagedObjectContext::getManagedObjectById(const ManagedObjectIdPtr& id) const {
    if (!id || !id->isConcrete()) return nullptr;
    auto found = managedObjects_.find(id->objectId());
    return found == managedObjects_.end() ? nullptr : found->second;
}

void ManagedObjectContext::resetContext() {
    managedObjects_.clear();
    idCounter_ = 0;
}

ManagedObjectPtr ManagedObjectContext::deserialize(const runtime::Value& data, IDeserializator& deserializator,
                                                   ManagedObjectPtr target) {
    resetContext();
    if (deserializator.ready()) {
        deserializator.reset();
    } else {
        deserializator.deserializeData(data);
    }
    // Attributes are read in full before any registration, since deserializeIds walks the finished
    // tree.
    target->deserialize(deserializator);
    deserializeIds(target);
    return target;
}

void ManagedObjectContext::deserializeIds(const ManagedObjectPtr& object) {
    if (const auto& id = object->contextId()) {
        // With the counter at 3, a loaded "id7" moves it to 8 and a later "id2" leaves it there. A
        // malformed identifier gives -1, hence 0, and changes nothing.
        idCounter_ = static_cast<std::uint32_t>(std::max<std::int64_t>(idCounter_, std::int64_t{id->extractIndex()} + 1));
        object->contextReference(self());
        addToContextWithId(object);
    }
    // Children are visited even when the object itself has no identifier, so an identified object
    // below it is still registered.
    for (const std::string& name : object->registeredAttributes()) {
        const runtime::Value value = object->getAttribute(name);
        if (auto array = value.objectAs<ManagedArray>()) {
            for (std::int32_t i = 0; i < array->length(); ++i) {
                if (const auto& element = array->objectAt(i)) deserializeIds(element);
            }
        } else if (value.objectAs<ManagedMap>()) {
            throw runtime::Error("Managed map deserialization in context is currently not supported.");
        } else if (auto managed = value.objectAs<ManagedObject>()) {
            deserializeIds(managed);
        }
    }
}

void ManagedObjectContext::addToContextWithId(const ManagedObjectPtr& managedObject) {
    // If two loaded objects share an identifier, the one visited later takes the slot.
    managedObjects_[managedObject->contextId()->objectId()] = managedObject;
    if (managedObject->requiresInitialization()) requireInitialization_.push_back(managedObject);
}

std::shared_ptr<ManagedObjectContext> ManagedObjectContext::self() {
    auto context = std::static_pointer_cast<ManagedObjectContext>(weak_from_this().lock());
    if (!context) throw runtime::StateError("A ManagedObjectContext must be owned by a std::shared_ptr.");
    return context;
}

}  // namespace Tavik
