/*
 * The public changing methods come in pairs that call one private method with a flag: true to
 * announce, false for the Unsafe twin. Removal by end, by range and of everything goes through
 * removeFirst, which finds an object by pointer, and replacement goes through replaceAt, so events
 * start in append, removeFirst and replaceAt alone. Listeners are called from inside these methods
 * and may change the list, so the removing loops check its length again at each step. On reading
 * back, elements are created by type name, filled and then pushed like new ones.
 */
#include "Tavik/ManagedArray.h"

#include <algorithm>

#include "Tavik/IDeserializator.h"
#include "Tavik/ISerializator.h"
#include "Tavik/ManagedArrayEvent.h"
#include "Tavik/ManagedObjectId.h"
#include "Tavik/TypeRegistry.h"
#include "runtime/core/Errors.h"

namespace Tavik {

void ManagedArray::push(ManagedObjectPtr object) { append(std::move(object), true); }
void ManagedArray::pushUnsafe(ManagedObjectPtr object) { append(std::move(object), false); }

void ManagedArray::pushMultiple(const Elements& array) {
    for (const auto& object : array) append(object, true);
}

void ManagedArray::pushMultipleUnsafe(const Elements& array) {
    for (const auto& object : array) append(object, false);
}

ManagedObjectPtr ManagedArray::pop() { return removeEnd(true, true); }
ManagedObjectPtr ManagedArray::popUnsafe() { return removeEnd(true, false); }
ManagedObjectPtr ManagedArray::shift() { return removeEnd(false, true); }
ManagedObjectPtr ManagedArray::shiftUnsafe() { return removeEnd(false, false); }

bool ManagedArray::remove(const ManagedObjectPtr& object) { return removeFirst(object, true); }
bool ManagedArray::removeUnsafe(const ManagedObjectPtr& object) { return removeFirst(object, false); }

ManagedArray::Elements ManagedArray::splice(std::int32_t startIndex, std::int32_t deleteCount) {
    return removeRange(startIndex, deleteCount, true);
}

ManagedArray::Elements ManagedArray::spliceUnsafe(std::int32_t startIndex, std::int32_t deleteCount) {
    return removeRange(startIndex, deleteCount, false);
}

void ManagedArray::replaceObject(const ManagedObjectPtr& oldObject, ManagedObjectPtr newObject) {
    replaceFirst(oldObject, std::move(newObject), true);
}

void ManagedArray::replaceObjectUnsafe(const ManagedObjectPtr& oldObject, ManagedObjectPtr newObject) {
    replaceFirst(oldObject, std::move(newObject), false);
}

bool ManagedArray::replaceObjectAt(std::int32_t index, ManagedObjectPtr newObject) {
    return replaceAt(index, std::move(newObject), true);
}

bool ManagedArray::replaceObjectAtUnsafe(std::int32_t index, ManagedObjectPtr newObject) {
    return replaceAt(index, std::move(newObject), false);
}

void ManagedArray::removeAllObjects() { removeAll(true); }
void ManagedArray::removeAllObjectsUnsafe() { removeAll(false); }

std::int32_t ManagedArray::indexOf(const ManagedObjectPtr& searchElement, std::int32_t fromIndex) const {
    // In a list of 5, -2 starts at 3, and -9 starts at 0, so the whole list is searched. A start
    // at or past the length skips the loop and gives -1.
    std::int64_t start = fromIndex < 0 ? std::max<std::int64_t>(0, std::int64_t{fromIndex} + length()) : fromIndex;
    for (std::int64_t i = start; i < length(); ++i) {
        if (data_[static_cast<std::size_t>(i)] == searchElement) return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t ManagedArray::lastIndexOf(const ManagedObjectPtr& searchElement, std::int32_t fromIndex) const {
    // In a list of 5, -1 starts at 4, and a large value, such as the default, is cut to 4. Unlike
    // in indexOf, a negative value reaching before the front, such as -6, finds nothing. An empty
    // list gives a negative start, so the loop is skipped.
    std::int64_t start = fromIndex < 0 ? std::int64_t{fromIndex} + length() : std::min(fromIndex, length() - 1);
    for (std::int64_t i = start; i >= 0; --i) {
        if (data_[static_cast<std::size_t>(i)] == searchElement) return static_cast<std::int32_t>(i);
    }
    return -1;
}

const ManagedObjectPtr& ManagedArray::objectAt(std::int32_t index) const {
    requireIndex(index);
    return data_[static_cast<std::size_t>(index)];
}

void ManagedArray::each(const Closure& closure) const {
    if (!closure) throw runtime::ArgumentError("Closure must not be null.");
    for (std::size_t i = 0; i < data_.size(); ++i) {
        ManagedObjectPtr element = data_[i];  // the closure may change the list
        closure(element);
    }
}

std::shared_ptr<ManagedArray> ManagedArray::clone() const {
    auto copy = std::make_shared<ManagedArray>();
    copy->childType_ = childType_;
    copy->data_ = data_;
    return copy;
}

std::string ManagedArray::toString() const {
    std::string joined;
    for (std::size_t i = 0; i < data_.size(); ++i) {
        if (i > 0) joined += ',';
        joined += runtime::Value(data_[i]).toText();
    }
    return joined;
}

void ManagedArray::serialize(ISerializator& serializator) {
    serializator.writeInt("length", length());
    for (std::size_t i = 0; i < data_.size(); ++i) {
        const bool identifier = std::dynamic_pointer_cast<ManagedObjectId>(data_[i]) != nullptr;
        ManagedObject::writeUnindentified(std::to_string(i), runtime::Value(data_[i]),
                                          identifier ? "ManagedObjectId" : "ManagedObject", serializator);
    }
}

void ManagedArray::deserialize(IDeserializator& deserializator) {
    removeAllObjects();
    const std::uint32_t storedLength = deserializator.getCurrentLength();
    for (std::uint32_t i = 0; i < storedLength; ++i) {
        const std::string position = std::to_string(i);
        ManagedObjectPtr element = TypeRegistry::create(childType_);
        // The type of the created object, not the stored data, decides how a position is read. An
        // identifier is made anew from its text, with "none" standing in when no text is found.
        if (std::dynamic_pointer_cast<ManagedObjectId>(element)) {
            element = std::make_shared<ManagedObjectId>(deserializator.readString(position).value_or("none"));
        } else {
            // The element reads its fields from the top frame, so its record is opened around the
            // call and closed before the next position is looked up in the list.
            deserializator.pushObject(position);
            element->deserialize(deserializator);
            deserializator.popObject();
        }
        // Pushed only once filled, so "add" listeners get an element that has been read.
        push(std::move(element));
    }
}

void ManagedArray::append(ManagedObjectPtr object, bool announce) {
    data_.push_back(std::move(object));
    if (announce) dispatchArrayEvent(ManagedArrayEvent::ADD, data_.size() - 1, data_.back());
}

ManagedObjectPtr ManagedArray::removeEnd(bool last, bool announce) {
    if (data_.empty()) return nullptr;
    // Held in a local because removeFirst empties the slot. The search runs from the front:
    // popping the list a, b, a takes out position 0, leaves b, a and reports index 0.
    ManagedObjectPtr object = last ? data_.back() : data_.front();
    removeFirst(object, announce);
    return object;
}

bool ManagedArray::removeFirst(const ManagedObjectPtr& object, bool announce) {
    auto found = std::find(data_.begin(), data_.end(), object);
    if (found == data_.end()) return false;
    // The index and the pointer are taken before erase, which invalidates the iterator and closes
    // the gap, so listeners get the position the object had.
    const auto index = static_cast<std::size_t>(found - data_.begin());
    ManagedObjectPtr removed = std::move(*found);
    data_.erase(found);
    if (announce) dispatchArrayEvent(ManagedArrayEvent::REMOVE, index, std::move(removed));
    return true;
}

ManagedArray::Elements ManagedArray::removeRange(std::int32_t startIndex, std::int32_t deleteCount, bool announce) {
    // In a list of 5, start 3 with count 2 passes, while count 3 would end at 6 and is refused.
    // Start 5 is refused even with count 0, so an empty list accepts no range. The 64-bit sum
    // keeps two large arguments from overflowing.
    if (startIndex < 0 || deleteCount < 0 || startIndex >= length() ||
        std::int64_t{startIndex} + deleteCount > length()) {
        throw runtime::RangeError(
            "startIndex and deleteCount arguments specify an index to be deleted that's outside the ManagedArray's "
            "bounds.");
    }
    Elements removed;
    removed.reserve(static_cast<std::size_t>(deleteCount));
    for (std::int32_t i = 0; i < deleteCount; ++i) {
        // A listener may have shortened the list; what is gone cannot be taken.
        if (startIndex >= length()) break;
        // startIndex stays put because later elements move down: from a, b, c, d with start 1 and
        // count 2, b goes first, then c, which is now at 1.
        ManagedObjectPtr object = data_[static_cast<std::size_t>(startIndex)];
        removeFirst(object, announce);
        removed.push_back(std::move(object));
    }
    return removed;
}

void ManagedArray::replaceFirst(const ManagedObjectPtr& oldObject, ManagedObjectPtr newObject, bool announce) {
    const std::int32_t index = indexOf(oldObject);
    if (index == -1) {
        throw runtime::Error("Object " + runtime::Value(oldObject).toText() +
                             " you are trying to replace is not stored in ManagedArray!");
    }
    replaceAt(index, std::move(newObject), announce);
}

bool ManagedArray::replaceAt(std::int32_t index, ManagedObjectPtr newObject, bool announce) {
    requireIndex(index);
    auto& slot = data_[static_cast<std::size_t>(index)];
    ManagedObjectPtr oldObject = std::exchange(slot, std::move(newObject));
    if (announce) dispatchArrayEvent(ManagedArrayEvent::REPLACE, static_cast<std::size_t>(index), slot, std::move(oldObject));
    return true;
}

// Ends only on an empty list, so elements that a listener adds during the removal are taken out
// too.
void ManagedArray::removeAll(bool announce) {
    while (!data_.empty()) removeEnd(true, announce);
}

// Guards the unchecked vector access in objectAt and replaceAt; on an empty list every index is
// refused.
void ManagedArray::requireIndex(std::int32_t index) const {
    if (index < 0 || index >= length()) throw runtime::RangeError("Index out of bounds.");
}

void ManagedArray::dispatchArrayEvent(const std::string& type, std::size_t index, ManagedObjectPtr object,
                                      ManagedObjectPtr oldObject) {
    ManagedArrayEvent event(type);
    event.owner = this;
    event.index = static_cast<std::int32_t>(index);
    event.object = std::move(object);
    event.oldObject = std::move(oldObject);
    dispatchEvent(event);
}

}  // namespace Tavik
