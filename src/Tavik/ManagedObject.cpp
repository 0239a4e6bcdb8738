/*
 * Writes a managed object out and reads it back by walking two parallel lists, attribute names and
 * their type strings, and choosing the conversion for each entry by its type string. Values travel
 * through getAttribute and setAttribute, which ask the virtual readAttribute and writeAttribute
 * that a derived class overrides. A nested managed object is handled by its own serialize or
 * deserialize between a push and a pop, so the same path repeats down the tree. A deserializator
 * must hold its data before reading starts.
 */
#include "Tavik/ManagedObject.h"

#include "Tavik/IDeserializator.h"
#include "Tavik/ISerializator.h"
#include "Tavik/ManagedArray.h"
#include "Tavik/ManagedObjectContext.h"
#include "Tavik/ManagedObjectEvent.h"
#include "Tavik/ManagedObjectId.h"
#include "Tavik/ManagedPoint.h"
#include "Tavik/ManagedValue.h"
#include "Tavik/TypeRegistry.h"
#include "runtime/core/Errors.h"

namespace Tavik {

namespace {

runtime::Value textValue(const std::optional<std::string>& text) { return text ? runtime::Value(*text) : runtime::Value(); }

// None has to be caught before toText, which would turn it into the text "null" and make it look
// like a real string.
std::optional<std::string> optionalText(const runtime::Value& value) {
    if (value.isNone()) return std::nullopt;
    return value.toText();
}

// A point or a list is written as a list under its name (empty for none) and read back in place:
// the attribute keeps its object and its setter is not called.
template <class Container>
void writeContainer(const std::string& name, const runtime::Value& object, ISerializator& serializator) {
    serializator.pushArray(name);
    if (auto container = object.objectAs<Container>()) container->serialize(serializator);
    serializator.popArray();
}

template <class Container>
void readContainer(const std::string& name, const ManagedObject& object, IDeserializator& deserializator) {
    auto container = object.getAttribute(name).objectAs<Container>();
    // There is no object to fill when the attribute holds none, so the saved list is skipped and
    // the attribute stays none.
    if (!container) return;
    deserializator.pushArray(name);
    container->deserialize(deserializator);
    deserializator.popArray();
}

}  // namespace

// The lookup runs from the most derived class down to the base, whose readAttribute gives false;
// that false becomes the ReferenceError here.
runtime::Value ManagedObject::getAttribute(std::string_view name) const {
    runtime::Value value;
    if (!readAttribute(name, value)) {
        throw runtime::ReferenceError("ManagedObject has no attribute " + std::string(name) + ".");
    }
    return value;
}

void ManagedObject::setAttribute(std::string_view name, const runtime::Value& value) {
    if (!writeAttribute(name, value)) {
        throw runtime::ReferenceError("ManagedObject has no attribute " + std::string(name) + ".");
    }
}

bool ManagedObject::equalsById(const std::shared_ptr<ManagedObject>& other) const {
    if (!contextId_ || !other || !other->contextId_) return false;
    return contextId_->equals(*other->contextId_);
}

// The object keeps its identifier and its context reference, so a second call straight after the
// first finds the emptied slot and throws.
void ManagedObject::removeSelfFromContext() {
    if (auto context = contextReference()) context->removeFromContext(contextId_);
}

void ManagedObject::serialize(ISerializator& serializator) {
    for (std::size_t i = 0; i < registeredAttributes_.size(); ++i) {
        // The result is ignored: a value that could not be written leaves no entry, and the loop
        // goes on with the next attribute.
        writeUnindentified(registeredAttributes_[i], getAttribute(registeredAttributes_[i]),
                           registeredAttributeTypes_[i], serializator);
    }
    if (contextId_) serializator.writeString("id", contextId_->objectId());
}

// The identifier is stored as a plain field here; entering the object into a context's table is
// left to ManagedObjectContext::deserialize, which walks the tree afterwards.
void ManagedObject::deserialize(IDeserializator& deserializator) {
    requireReady(deserializator);
    for (std::size_t i = 0; i < registeredAttributes_.size(); ++i) readAttributeAt(i, deserializator);
    std::optional<std::string> id = deserializator.readString("id");
    // A missing or empty "id" keeps the identifier the object already had.
    if (id && !id->empty()) contextId_ = std::make_shared<ManagedObjectId>(*id);
}

void ManagedObject::deserializeVariable(IDeserializator& deserializator, const std::string& variableName) {
    requireReady(deserializator);
    for (std::size_t i = 0; i < registeredAttributes_.size(); ++i) {
        // A name that is not registered matches nothing and leaves the object as it was, without
        // an error.
        if (registeredAttributes_[i] == variableName) readAttributeAt(i, deserializator);
    }
}

// The type string decides the form, not the value's actual class. Identifiers and boxed values are
// managed objects too, but are flattened to one text instead of a nested record.
bool ManagedObject::writeUnindentified(const std::string& name, const runtime::Value& object, const std::string& type,
                                       ISerializator& serializator) {
    if (type == "String") {
        serializator.writeString(name, optionalText(object));
    } else if (type == "int") {
        serializator.writeInt(name, object.toInt32());
    } else if (type == "uint") {
        serializator.writeUInt(name, object.toUInt32());
    } else if (type == "Number") {
        serializator.writeNumber(name, object.toNumber());
    } else if (type == "Boolean") {
        serializator.writeBoolean(name, object.toBoolean());
    } else if (type == "Dictionary") {
        serializator.writeDictionary(name, object);
    } else if (type == "Array") {
        serializator.writeArray(name, object);
    } else if (type == "ManagedObjectId") {
        auto id = object.objectAs<ManagedObjectId>();
        serializator.writeString(name, id ? std::optional(id->objectId()) : std::nullopt);
    } else if (type == "ManagedValue") {
        auto boxed = object.objectAs<ManagedValue>();
        // The text form drops the boxed type: a boxed 5 is written as "5" and comes back as the
        // text "5", whose intValue is still 5.
        serializator.writeString(name, boxed ? std::optional(boxed->stringValue()) : std::nullopt);
    } else if (type == "ManagedPoint") {
        writeContainer<ManagedPoint>(name, object, serializator);
    } else if (type == "ManagedArray") {
        writeContainer<ManagedArray>(name, object, serializator);
    } else if (type == "ManagedMap") {
        throw runtime::Error("ManagedMap is currently not supported in serialization.");
    } else {
        auto managed = object.objectAs<ManagedObject>();
        // Any type string not listed above ends here, taken as a class name. None under
        // "ManagedObject" still writes an empty record, while none or an unmanaged value under
        // another name writes nothing and gives false.
        if (!managed && type != "ManagedObject") return false;
        serializator.pushObject(name);
        if (managed) managed->serialize(serializator);
        serializator.popObject();
    }
    return true;
}

// Except for points and lists, every value read is assigned through setAttribute, so loading runs
// the evented setters and listeners hear of it attribute by attribute.
bool ManagedObject::readUnindentified(const std::string& name, ManagedObject& object, const std::string& type,
                                      IDeserializator& deserializator) {
    if (type == "String") {
        object.setAttribute(name, textValue(deserializator.readString(name)));
    } else if (type == "int") {
        object.setAttribute(name, deserializator.readInt(name));
    } else if (type == "uint") {
        object.setAttribute(name, deserializator.readUInt(name));
    } else if (type == "Number") {
        object.setAttribute(name, deserializator.readNumber(name));
    } else if (type == "Boolean") {
        object.setAttribute(name, deserializator.readBoolean(name));
    } else if (type == "Dictionary") {
        object.setAttribute(name, deserializator.readDictionary(name));
    } else if (type == "Array") {
        object.setAttribute(name, deserializator.readArray(name));
    } else if (type == "ManagedObjectId") {
        // A missing text becomes an identifier "none", so the attribute then holds an object for
        // which isConcrete is false, rather than no object.
        auto id = std::make_shared<ManagedObjectId>(deserializator.readString(name).value_or("none"));
        object.setAttribute(name, runtime::Value(id));
    } else if (type == "ManagedValue") {
        auto boxed = std::make_shared<ManagedValue>(textValue(deserializator.readString(name)));
        object.setAttribute(name, runtime::Value(boxed));
    } else if (type == "ManagedPoint") {
        readContainer<ManagedPoint>(name, object, deserializator);
    } else if (type == "ManagedArray") {
        readContainer<ManagedArray>(name, object, deserializator);
    } else if (type == "ManagedMap") {
        throw runtime::Error("ManagedMap is currently not supported in deserialization.");
    } else {
        // Unlike a point or a list, a nested object is built anew from its type name and replaces
        // the one the attribute held. It is filled before the assignment, so listeners of the
        // change event see it complete.
        ManagedObjectPtr created = TypeRegistry::create(type);
        deserializator.pushObject(name);
        created->deserialize(deserializator);
        deserializator.popObject();
        object.setAttribute(name, runtime::Value(created));
    }
    return true;
}

// The two lists are matched by position, so both arguments need the same length and order; a
// shorter type list would shift or overrun the types of the attributes after it.
void ManagedObject::registerAttributes(const std::vector<std::string>& attributes,
                                       const std::vector<std::string>& attributeTypes) {
    registeredAttributes_.insert(registeredAttributes_.end(), attributes.begin(), attributes.end());
    registeredAttributeTypes_.insert(registeredAttributeTypes_.end(), attributeTypes.begin(), attributeTypes.end());
}

void ManagedObject::dispatchChangeEvent(const std::string& type, runtime::Value oldValue, runtime::Value newValue) {
    // The event lives on this stack frame and owner is a bare pointer, so a listener must copy
    // what it wants to keep beyond the call.
    ManagedObjectEvent event(type);
    event.owner = this;
    event.oldValue = std::move(oldValue);
    event.newValue = std::move(newValue);
    dispatchEvent(event);
}

// End of the chain that derived classes fall back to: the base knows no names itself.
bool ManagedObject::readAttribute(std::string_view, runtime::Value&) const { return false; }

bool ManagedObject::writeAttribute(std::string_view, const runtime::Value&) { return false; }

// Called before the first read, so a deserializator without data leaves the object unchanged.
void ManagedObject::requireReady(const IDeserializator& deserializator) const {
    if (!deserializator.ready()) {
        throw runtime::Error(
            "Deserializator was not initialized with data, you should call the deserializeData prior to "
            "deserializing data into the ManagedObject");
    }
}

void ManagedObject::readAttributeAt(std::size_t position, IDeserializator& deserializator) {
    const std::string& name = registeredAttributes_[position];
    // An attribute the record does not hold keeps its current value, such as a default set by the
    // constructor, and its setter does not run.
    if (deserializator.exists(name)) readUnindentified(name, *this, registeredAttributeTypes_[position], deserializator);
}

}  // namespace Tavik
