/*
 * Builds the tree through a stack of frames, each pairing a record or list with a context string
 * that tells which of the two it is. The write methods all end in put, which stores into the top
 * frame, so writes meant for a nested record or list belong between its push and its pop. Popping
 * drops the frame, while the data stays attached to its parent.
 */
#include "Tavik/CommonSerializator.h"

#include <charconv>

#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"

namespace Tavik {

CommonSerializator::CommonSerializator() {
    pushFrame(runtime::Value::newRecord(), SerializatorFrame::SERIALIZATOR_STATE_OBJECT);
}

void CommonSerializator::writeString(const std::string& name, const std::optional<std::string>& value) {
    put(name, value ? runtime::Value(*value) : runtime::Value());
}

void CommonSerializator::writeInt(const std::string& name, std::int32_t value) { put(name, value); }
void CommonSerializator::writeUInt(const std::string& name, std::uint32_t value) { put(name, value); }
void CommonSerializator::writeNumber(const std::string& name, double value) { put(name, value); }
void CommonSerializator::writeBoolean(const std::string& name, bool value) { put(name, value); }
void CommonSerializator::writeDictionary(const std::string& name, const runtime::Value& value) { put(name, value); }
void CommonSerializator::writeArray(const std::string& name, const runtime::Value& value) { put(name, value); }

void CommonSerializator::pushObject(const std::string& name) {
    runtime::Value record = runtime::Value::newRecord();
    // Attached to the parent before it becomes the top frame: put writes to whatever frame is on
    // top, so the other order would store the record inside itself.
    put(name, record);
    pushFrame(std::move(record), SerializatorFrame::SERIALIZATOR_STATE_OBJECT);
}

void CommonSerializator::popObject() { popFrame(); }

void CommonSerializator::pushArray(const std::string& name) {
    runtime::Value list = runtime::Value::newList();
    put(name, list);
    pushFrame(std::move(list), SerializatorFrame::SERIALIZATOR_STATE_ARRAY);
}

void CommonSerializator::popArray() { popFrame(); }

void CommonSerializator::pushMap(const std::string&) { runtime::Trace::write("pushMap not implemented"); }
void CommonSerializator::popMap() { runtime::Trace::write("popMap not implemented"); }

runtime::Value CommonSerializator::serializeData() { throw runtime::Error("you should override serializeData method."); }

void CommonSerializator::pushFrame(runtime::Value data, std::string context) {
    frames_.push_back(SerializatorFrame{std::move(data), std::move(context)});
}

void CommonSerializator::put(const std::string& name, runtime::Value value) {
    const SerializatorFrame& top = frames_.back();
    if (top.context == SerializatorFrame::SERIALIZATOR_STATE_OBJECT) {
        top.data.record()->set(name, std::move(value));
        return;
    }
    if (top.context != SerializatorFrame::SERIALIZATOR_STATE_ARRAY) throw runtime::Error("Invalid context");
    runtime::ValueList& list = *top.data.list();
    if (name == "length") {
        list.resize(value.toUInt32());
        return;
    }
    std::size_t position = 0;
    auto parsed = std::from_chars(name.data(), name.data() + name.size(), position);
    // The whole name must be a decimal number: "12" gives 12, while "", "-1" and "1a" are refused,
    // as is a number too large for the type.
    if (parsed.ec != std::errc() || parsed.ptr != name.data() + name.size()) {
        throw runtime::ArgumentError("A list takes positions and \"length\", not " + name + ".");
    }
    // Positions may come in any order and leave gaps: writing position 4 into a list of 2 makes it
    // 5 long, with 2 and 3 holding empty values.
    if (position >= list.size()) list.resize(position + 1);
    list[position] = std::move(value);
}

void CommonSerializator::popFrame() {
    // The root frame stays, so put and topData can use frames_.back() without a check.
    if (frames_.size() == 1) throw runtime::StateError("Nothing to pop: the stack holds only the root record.");
    frames_.pop_back();
}

}  // namespace Tavik
