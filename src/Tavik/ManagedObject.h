// Base of every persistent state object: registered attributes, a change event per assignment, an
// identifier from a context, and writing and reading itself by its attributes' type strings.
//
// Attributes are declared by the state-class pattern (Tavik/StateClass.h), which also implements
// readAttribute and writeAttribute; getAttribute and setAttribute reach them by name, setAttribute
// through the evented setter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Tavik/ISerializableObject.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Value.h"

namespace Tavik {

class ManagedObjectContext;
class ManagedObjectId;

class ManagedObject : public runtime::EventDispatcher, public ISerializableObject {
public:
    ManagedObject() = default;

    const std::vector<std::string>& registeredAttributes() const { return registeredAttributes_; }
    const std::vector<std::string>& registeredAttributeTypes() const { return registeredAttributeTypes_; }

    // The attribute's value as its getter gives it; a ReferenceError for a name that is no attribute.
    runtime::Value getAttribute(std::string_view name) const;
    // Assigns through the attribute's evented setter; an ArgumentError for a value it cannot hold.
    void setAttribute(std::string_view name, const runtime::Value& value);

    // Plain fields, no events. The context reference does not own the context.
    const std::shared_ptr<ManagedObjectId>& contextId() const { return contextId_; }
    void contextId(std::shared_ptr<ManagedObjectId> id) { contextId_ = std::move(id); }
    std::shared_ptr<ManagedObjectContext> contextReference() const { return contextReference_.lock(); }
    void contextReference(const std::shared_ptr<ManagedObjectContext>& context) { contextReference_ = context; }
    bool requiresInitialization() const { return requiresInitialization_; }
    void requiresInitialization(bool flag) { requiresInitialization_ = flag; }

    // False unless both objects carry identifiers; then whether their texts are equal.
    bool equalsById(const std::shared_ptr<ManagedObject>& other) const;
    // Removes the object from its context, with the context's failure; nothing without a context.
    void removeSelfFromContext();

    // Writes each registered attribute by its type string, then "id" when the object has an identifier.
    void serialize(ISerializator& serializator) override;
    // Reads each registered attribute the current record holds, then "id".
    void deserialize(IDeserializator& deserializator) override;
    // Reads only the named registered attribute, when the record holds it; not the identifier.
    void deserializeVariable(IDeserializator& deserializator, const std::string& variableName);

    // The type-string table. Writing gives false when nothing was written (a value of a class type that
    // is no managed object); reading gives true.
    static bool writeUnindentified(const std::string& name, const runtime::Value& object, const std::string& type,
                                   ISerializator& serializator);
    static bool readUnindentified(const std::string& name, ManagedObject& object, const std::string& type,
                                  IDeserializator& deserializator);

    template <class Serializator>
    static runtime::Value serializeObject(ManagedObject& object) {
        Serializator serializator;
        object.serialize(serializator);
        return serializator.serializeData();
    }
    template <class Type, class Deserializator>
    static std::shared_ptr<Type> deserializeObject(const runtime::Value& data) {
        auto object = std::make_shared<Type>();
        Deserializator deserializator;
        deserializator.deserializeData(data);
        object->deserialize(deserializator);
        return object;
    }

    std::string className() const override { return "ManagedObject"; }

protected:
    // The first call takes the lists; later ones append, so that a base's attributes come first.
    void registerAttributes(const std::vector<std::string>& attributes, const std::vector<std::string>& attributeTypes);
    // Sends a ManagedObjectEvent of the given type with this object as owner; all listeners have run on return.
    void dispatchChangeEvent(const std::string& type, runtime::Value oldValue, runtime::Value newValue);

    // Access by name for the attributes a class declares: false for a name the class does not know, so
    // that a derived class can ask its base.
    virtual bool readAttribute(std::string_view name, runtime::Value& value) const;
    virtual bool writeAttribute(std::string_view name, const runtime::Value& value);

private:
    void requireReady(const IDeserializator& deserializator) const;
    void readAttributeAt(std::size_t position, IDeserializator& deserializator);

    std::vector<std::string> registeredAttributes_;
    std::vector<std::string> registeredAttributeTypes_;
    std::shared_ptr<ManagedObjectId> contextId_;
    std::weak_ptr<ManagedObjectContext> contextReference_;
    bool requiresInitialization_ = false;
};

using ManagedObjectPtr = std::shared_ptr<ManagedObject>;

}  // namespace Tavik
