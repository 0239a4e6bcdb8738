// An ordered list of managed objects of one named element type that announces "add", "remove" and
// "replace"; every changing operation has an event-free twin whose name ends in Unsafe.
//
// Elements are compared by identity; the same object may stand more than once, and none is an element too.
// Events are sent after the list has changed.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Tavik/ISerializableObject.h"
#include "Tavik/ManagedObject.h"
#include "runtime/core/EventDispatcher.h"

namespace Tavik {

class ManagedArray : public runtime::EventDispatcher, public ISerializableObject {
public:
    using Elements = std::vector<ManagedObjectPtr>;
    using Closure = std::function<void(const ManagedObjectPtr&)>;

    ManagedArray() = default;

    // Appends; "add" with the length before as index.
    void push(ManagedObjectPtr object);
    void pushUnsafe(ManagedObjectPtr object);
    void pushMultiple(const Elements& array);
    void pushMultipleUnsafe(const Elements& array);
    // The last (first) element, removed by remove (its first occurrence goes); none when empty.
    ManagedObjectPtr pop();
    ManagedObjectPtr popUnsafe();
    ManagedObjectPtr shift();
    ManagedObjectPtr shiftUnsafe();
    // Takes out the first occurrence; false when the object is not in the list.
    bool remove(const ManagedObjectPtr& object);
    bool removeUnsafe(const ManagedObjectPtr& object);
    // Removes deleteCount elements from startIndex, each by remove, and returns them in order; a
    // RangeError unless startIndex is within the list and the range ends inside it.
    Elements splice(std::int32_t startIndex, std::int32_t deleteCount);
    Elements spliceUnsafe(std::int32_t startIndex, std::int32_t deleteCount);
    // Replaces the first occurrence of oldObject; an Error when it is not in the list.
    void replaceObject(const ManagedObjectPtr& oldObject, ManagedObjectPtr newObject);
    void replaceObjectUnsafe(const ManagedObjectPtr& oldObject, ManagedObjectPtr newObject);
    // A RangeError for an index outside the list.
    bool replaceObjectAt(std::int32_t index, ManagedObjectPtr newObject);
    bool replaceObjectAtUnsafe(std::int32_t index, ManagedObjectPtr newObject);
    // Pops until empty: one "remove" per element, the last first.
    void removeAllObjects();
    void removeAllObjectsUnsafe();

    // A negative fromIndex counts from the end; -1 when not found.
    std::int32_t indexOf(const ManagedObjectPtr& searchElement, std::int32_t fromIndex = 0) const;
    std::int32_t lastIndexOf(const ManagedObjectPtr& searchElement,
                             std::int32_t fromIndex = std::numeric_limits<std::int32_t>::max()) const;
    bool contains(const ManagedObjectPtr& element) const { return indexOf(element) != -1; }
    // A RangeError for an index outside the list.
    const ManagedObjectPtr& objectAt(std::int32_t index) const;
    ManagedObjectPtr first() const { return data_.empty() ? nullptr : data_.front(); }
    ManagedObjectPtr last() const { return data_.empty() ? nullptr : data_.back(); }
    std::int32_t length() const { return static_cast<std::int32_t>(data_.size()); }

    const std::string& childType() const { return childType_; }
    void childType(std::string childType) { childType_ = std::move(childType); }

    // Calls closure with each element, reading the length anew at every step: an element appended is
    // visited, and removing the current one skips the one that moves into its place.
    void each(const Closure& closure) const;
    Elements arrayCopy() const { return data_; }
    // The same element type and elements, without the listeners.
    std::shared_ptr<ManagedArray> clone() const;
    std::string toString() const override;
    std::string className() const override { return "ManagedArray"; }

    // Inside the list frame of its attribute: "length", then each element by position, an identifier
    // as its text and anything else as a record.
    void serialize(ISerializator& serializator) override;
    // Empties the list with removeAllObjects and refills it with push, making each element from childType.
    void deserialize(IDeserializator& deserializator) override;

private:
    void append(ManagedObjectPtr object, bool announce);
    ManagedObjectPtr removeEnd(bool last, bool announce);
    bool removeFirst(const ManagedObjectPtr& object, bool announce);
    Elements removeRange(std::int32_t startIndex, std::int32_t deleteCount, bool announce);
    void replaceFirst(const ManagedObjectPtr& oldObject, ManagedObjectPtr newObject, bool announce);
    bool replaceAt(std::int32_t index, ManagedObjectPtr newObject, bool announce);
    void removeAll(bool announce);
    void requireIndex(std::int32_t index) const;
    void dispatchArrayEvent(const std::string& type, std::size_t index, ManagedObjectPtr object,
                            ManagedObjectPtr oldObject = nullptr);

    Elements data_;
    std::string childType_ = "Tavik.ManagedObject";
};

using ManagedArrayPtr = std::shared_ptr<ManagedArray>;

}  // namespace Tavik
