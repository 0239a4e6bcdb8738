/*
 * Walks a record tree with a stack of frames, the last being the place read from. setRoot starts
 * the stack with the root record, pushObject and pushArray step down into a child of the top
 * frame, and the pops step back. Lookups by name go through take: a key in a record, a decimal
 * position in a list. Scalar reads answer a default when the value is of another kind, whereas
 * pushes throw. A derived class overrides deserializeData and calls setRoot there, before any
 * read.
 */
#include "Tavik/CommonDeserializator.h"

#include <charconv>
#include <limits>

#include "runtime/core/Errors.h"

namespace Tavik {

namespace {

// A decimal position; false for any other text.
bool readPosition(const std::string& name, std::size_t& position) {
    // The whole name must be digits: "12" gives 12, while "", "-1" and "1x" fail, the last because
    // parsing stops before the x.
    auto parsed = std::from_chars(name.data(), name.data() + name.size(), position);
    return parsed.ec == std::errc() && parsed.ptr == name.data() + name.size();
}

// Guards the integer casts below, since casting a double outside the target's range is undefined
// behaviour.
bool isWholeWithin(const runtime::Value& value, double minimum, double maximum) {
    return value.isWholeNumber() && value.number() >= minimum && value.number() <= maximum;
}

}  // namespace

void CommonDeserializator::deserializeData(const runtime::Value&) {
    throw runtime::Error("You have to override deserializeData!");
}

std::optional<std::string> CommonDeserializator::readString(const std::string& name) const {
    runtime::Value value = take(name);
    if (!value.isText()) return std::nullopt;
    return value.text();
}

std::int32_t CommonDeserializator::readInt(const std::string& name) const {
    runtime::Value value = take(name);
    // 3000000000 is above 2147483647 and reads as 0 here, though readUInt returns it.
    if (!isWholeWithin(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())) {
        return 0;
    }
    return static_cast<std::int32_t>(value.number());
}

std::uint32_t CommonDeserializator::readUInt(const std::string& name) const {
    runtime::Value value = take(name);
    if (!isWholeWithin(value, 0, std::numeric_limits<std::uint32_t>::max())) return 0;
    return static_cast<std::uint32_t>(value.number());
}

double CommonDeserializator::readNumber(const std::string& name) const {
    runtime::Value value = take(name);
    // The fallback is 0, not the NaN that an unset Number attribute starts with.
    return value.isNumeric() ? value.number() : 0;
}

bool CommonDeserializator::readBoolean(const std::string& name) const {
    runtime::Value value = take(name);
    return value.isBoolean() && value.boolean();
}

// This and readArray return whatever is stored, unchecked, and leave the current frame in place.
runtime::Value CommonDeserializator::readDictionary(const std::string& name) const { return take(name); }
runtime::Value CommonDeserializator::readArray(const std::string& name) const { return take(name); }

void CommonDeserializator::pushObject(const std::string& name) {
    runtime::Value value = take(name);
    if (!value.isRecord()) throw runtime::FormatError("The tree holds no record under " + name + ".");
    // Pushed only after the kind check, so a failed push leaves the stack unchanged and later
    // lookups can rely on the frame's context matching its data.
    pushFrame(std::move(value), SerializatorFrame::SERIALIZATOR_STATE_OBJECT);
}

// Does the same as popArray without checking the frame's kind, so callers must pair pushes and
// pops themselves.
void CommonDeserializator::popObject() { popFrame(); }

void CommonDeserializator::pushArray(const std::string& name) {
    runtime::Value value = take(name);
    if (!value.isList()) throw runtime::FormatError("The tree holds no list under " + name + ".");
    pushFrame(std::move(value), SerializatorFrame::SERIALIZATOR_STATE_ARRAY);
}

void CommonDeserializator::popArray() { popFrame(); }

void CommonDeserializator::pushMap(const std::string&) {
    throw runtime::Error("ManagedMap is not implemented in serialization");
}

void CommonDeserializator::popMap() { throw runtime::Error("ManagedMap is not implemented in serialization"); }

std::uint32_t CommonDeserializator::getCurrentLength() const {
    const SerializatorFrame& frame = top();
    if (frame.context != SerializatorFrame::SERIALIZATOR_STATE_ARRAY) {
        throw runtime::Error("current state is not an array");
    }
    return static_cast<std::uint32_t>(frame.data.list()->size());
}

bool CommonDeserializator::exists(const std::string& name) const {
    const SerializatorFrame& frame = top();
    if (frame.context == SerializatorFrame::SERIALIZATOR_STATE_OBJECT) return frame.data.record()->has(name);
    if (frame.context == SerializatorFrame::SERIALIZATOR_STATE_ARRAY) {
        std::size_t position = 0;
        // True for an element that holds no value too, which take alone cannot tell from a
        // position past the end.
        return readPosition(name, position) && position < frame.data.list()->size();
    }
    return false;
}

void CommonDeserializator::reset() {
    if (!ready_) throw runtime::Error("You can't reset deserializatior if data hasn't been deserialized.");
    // Leaves no frame at all: until setRoot is called again, as the AMF3 reader's reset does, any
    // read throws a StateError.
    frames_.clear();
}

void CommonDeserializator::setRoot(const runtime::Value& root) {
    // Checked before the stack is cleared, so a refused root keeps the current reading position.
    if (!root.isRecord()) throw runtime::FormatError("The root of the tree to read is not a record.");
    frames_.clear();
    pushFrame(root, SerializatorFrame::SERIALIZATOR_STATE_OBJECT);
    ready_ = true;
}

void CommonDeserializator::pushFrame(runtime::Value data, std::string context) {
    frames_.push_back(SerializatorFrame{std::move(data), std::move(context)});
}

runtime::Value CommonDeserializator::take(const std::string& name) const {
    const SerializatorFrame& frame = top();
    if (frame.context == SerializatorFrame::SERIALIZATOR_STATE_OBJECT) return frame.data.record()->get(name);
    if (frame.context == SerializatorFrame::SERIALIZATOR_STATE_ARRAY) {
        const runtime::ValueList& list = *frame.data.list();
        std::size_t position = 0;
        // In a list of three, "2" gives the last element, while "3" or a name that is no number
        // gives an empty Value.
        return readPosition(name, position) && position < list.size() ? list[position] : runtime::Value();
    }
    if (frame.context == SerializatorFrame::SERIALIZATOR_STATE_MAP) {
        throw runtime::Error("ManagedMap serialization not implemented.");
    }
    throw runtime::Error("Invalid context");
}

// The reference is into the stack, so use it before the next push or pop.
const SerializatorFrame& CommonDeserializator::top() const {
    if (frames_.empty()) throw runtime::StateError("The deserializator holds no frame to read from.");
    return frames_.back();
}

void CommonDeserializator::popFrame() {
    if (frames_.empty()) throw runtime::StateError("The deserializator holds no frame to pop.");
    frames_.pop_back();
}

}  // namespace Tavik
