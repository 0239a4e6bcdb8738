/*
 * Walks a Value tree depth first and appends its bytes to out_, whose size doubles as the offset
 * in fault messages. The tables for texts and containers must number their entries exactly as the
 * decoder does while reading, so registration happens at matching points on both sides. Because
 * the text budget depends on the finished size, encode first writes without one and repeats the
 * work only when the total turns out too high. An encoder instance serves a single pass, since its
 * tables and flags are not reset.
 */
#include "runtime/data/amf3/Encoder.h"

#include <bit>
#include <cmath>

#include "runtime/core/Errors.h"
#include "runtime/data/amf3/Limits.h"

namespace runtime::amf3 {

namespace {

// U29O-traits of an anonymous dynamic object: inline object, inline traits, dynamic, no sealed members.
constexpr std::uint32_t DYNAMIC_TRAITS = 0b1011;
// U29O-traits-ref to the first trait: inline object, trait reference 0.
constexpr std::uint32_t FIRST_TRAIT_REFERENCE = 0b0001;

}  // namespace

std::vector<std::uint8_t> Encoder::encode(const Value& value) {
    Encoder encoder(std::nullopt);
    encoder.writeValue(value, 1);
    // The budget grows with the whole input, so only the finished bytes tell whether it holds.
    const std::uint64_t budget = textBudget(encoder.out_.size());
    // The second pass starts with fresh tables and meets the same texts in the same order, so its
    // charges cross the budget as well and it ends in an exception; its output is never used.
    if (encoder.textCharged_ > budget) {
        // Writing again within that budget stops at the reference where the reader would.
        Encoder(budget).writeValue(value, 1);
    }
    // The explicit move is needed because out_ is a member, not a local variable, and would
    // otherwise be copied.
    return std::move(encoder.out_);
}

// Containers are recognised by address, not by content: one list held in two places is written
// once and then referenced, while two equal lists are both written out.
template <class WriteInline>
void Encoder::writeContainer(Marker marker, const void* container, WriteInline writeInline) {
    writeMarker(marker);
    auto known = objects_.find(container);
    if (known != objects_.end()) {
        // A container inside itself: the reader builds trees, which hold no cycles.
        if (known->second.open) failAt(cyclicReferenceFault(known->second.index), out_.size());
        // A clear low bit marks a reference, so index 2 is sent as 4.
        writeU29(known->second.index << 1);
        return;
    }
    const auto index = static_cast<std::uint32_t>(objects_.size());
    // The index is taken before writeInline runs, so nested containers get higher ones. They may
    // make the map rehash, but references to unordered_map elements survive that, so slot can
    // still be closed afterwards.
    ObjectSlot& slot = objects_.emplace(container, ObjectSlot{index, true}).first->second;
    writeInline();
    slot.open = false;
}

void Encoder::writeValue(const Value& value, std::size_t depth) {
    if (depth > MAXIMUM_DEPTH) failAt(nestingFault(), out_.size());
    switch (value.kind()) {
        case ValueKind::None: writeMarker(Marker::Null); break;
        case ValueKind::Boolean: writeMarker(value.boolean() ? Marker::True : Marker::False); break;
        // The three numeric kinds share one path, so the bytes depend on the number and not on its
        // kind.
        case ValueKind::Int:
        case ValueKind::UInt:
        case ValueKind::Number: writeNumber(value.number()); break;
        case ValueKind::Text:
            writeMarker(Marker::String);
            writeText(value.text());
            break;
        case ValueKind::List:
            writeContainer(Marker::Array, value.list().get(), [&] { writeList(*value.list(), depth); });
            break;
        case ValueKind::Record:
            writeContainer(Marker::Object, value.record().get(), [&] { writeRecord(*value.record(), depth); });
            break;
        case ValueKind::Bytes:
            writeContainer(Marker::ByteArray, value.bytes().get(), [&] { writeBytes(*value.bytes()); });
            break;
        case ValueKind::Object:
            throw ArgumentError("AMF3 cannot encode an object of class " + value.object()->className() + ".");
    }
}

void Encoder::writeNumber(double number) {
    // NaN and the infinities fail the range test and become doubles. Negative zero compares equal
    // to 0 and passes the other tests, so its sign bit has to be looked at.
    const bool integer = number >= INTEGER_MINIMUM && number <= INTEGER_MAXIMUM && std::trunc(number) == number &&
                         !(number == 0 && std::signbit(number));
    if (integer) {
        writeMarker(Marker::Integer);
        // Goes through a signed integer because converting a negative double straight to unsigned
        // is undefined. The mask then keeps the low 29 bits: -1 becomes 0x1FFFFFFF.
        writeU29(static_cast<std::uint32_t>(static_cast<std::int32_t>(number)) & U29_MAXIMUM);
        return;
    }
    writeMarker(Marker::Double);
    const auto bits = std::bit_cast<std::uint64_t>(number);
    for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void Encoder::writeText(const std::string& text) {
    // The empty text is always sent inline and never takes a place in the table.
    if (!text.empty()) {
        auto known = strings_.find(text);
        if (known != strings_.end()) {
            // The reader charges every text it copies out of its table.
            if (textBudget_ && text.size() > *textBudget_ - textCharged_) failAt(textBudgetFault(), out_.size());
            textCharged_ += text.size();
            writeU29(known->second << 1);
            return;
        }
    }
    writeLength(text.size(), "text");
    out_.insert(out_.end(), text.begin(), text.end());
    // The size is taken before the insertion, so the first text gets index 0. Writing "a", "b",
    // "a" sends the last as header 0.
    if (!text.empty()) strings_.emplace(text, static_cast<std::uint32_t>(strings_.size()));
}

// A list of two true values gives 05 for the count, 01 for the empty key, then 03 03.
void Encoder::writeList(const ValueList& list, std::size_t depth) {
    writeLength(list.size(), "list");
    writeText("");  // no associative part
    for (const Value& element : list) writeValue(element, depth + 1);
}

void Encoder::writeRecord(const ValueRecord& record, std::size_t depth) {
    // Taken at the object header, the offset that Decoder::readObject reports for too many
    // members.
    const std::size_t offset = out_.size();
    writeU29(recordTraitWritten_ ? FIRST_TRAIT_REFERENCE : DYNAMIC_TRAITS);
    if (!recordTraitWritten_) writeText("");  // anonymous class
    // Set before the members are written, so that a record nested in the first one already refers
    // to trait 0.
    recordTraitWritten_ = true;
    std::size_t members = 0;
    for (const auto& [key, value] : record) {
        if (key.empty()) throw ArgumentError("AMF3 cannot encode a record key that is the empty text.");
        writeText(key);
        writeValue(value, depth + 1);
        // The reader counts a member once its value is read.
        if (++members > MAXIMUM_MEMBERS) failAt(membersFault(), offset);
    }
    // Ends the member list and is needed even for an empty record, which as the first one is 0A 0B
    // 01 01.
    writeText("");
}

void Encoder::writeBytes(const ByteArray& bytes) {
    writeLength(bytes.length(), "byte array");
    out_.insert(out_.end(), bytes.bytes().begin(), bytes.bytes().end());
}



void Encoder::writeLength(std::size_t length, const char* what) {
    // Keeps the shifted length within 29 bits: 2^28-1 becomes 2^29-1, the largest U29.
    if (length > LENGTH_MAXIMUM) {
        throw ArgumentError(std::string("AMF3 cannot encode a ") + what + " of " + std::to_string(length) +
                            " elements; the limit is " + std::to_string(LENGTH_MAXIMUM) + ".");
    }
    writeU29(static_cast<std::uint32_t>(length) << 1 | 1);
}

// The value must not exceed U29_MAXIMUM, as higher bits would be lost. The shortest form is
// chosen: 0x7F takes one byte, 0x80 becomes 81 00, and 0x200000 becomes 80 C0 80 00.
void Encoder::writeU29(std::uint32_t value) {
    if (value < 0x80) {
        out_.push_back(static_cast<std::uint8_t>(value));
    } else if (value < 0x4000) {
        out_.push_back(static_cast<std::uint8_t>(value >> 7 | 0x80));
        out_.push_back(static_cast<std::uint8_t>(value & 0x7F));
    } else if (value < 0x200000) {
        out_.push_back(static_cast<std::uint8_t>(value >> 14 | 0x80));
        out_.push_back(static_cast<std::uint8_t>((value >> 7 & 0x7F) | 0x80));
        out_.push_back(static_cast<std::uint8_t>(value & 0x7F));
    } else {
        // The fourth byte carries eight bits.
        out_.push_back(static_cast<std::uint8_t>(value >> 22 | 0x80));
        out_.push_back(static_cast<std::uint8_t>((value >> 15 & 0x7F) | 0x80));
        out_.push_back(static_cast<std::uint8_t>((value >> 8 & 0x7F) | 0x80));
        out_.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
}

void Encoder::writeMarker(Marker marker) { out_.push_back(static_cast<std::uint8_t>(marker)); }

}  // namespace runtime::amf3
