/*
 * Walks the input once with a single cursor, position_, and builds the result by recursive
 * descent: readValue takes a marker and hands over to the method for that kind, which calls
 * readValue one level deeper for what it contains. References are plain indexes into three tables
 * of texts, objects and traits, so each table must grow in exactly the order in which the bytes
 * introduce its entries. Counts and lengths are compared with the bytes left before storage is
 * reserved or content is read for them. Faults leave as exceptions through failAt, so no partly
 * built Value is returned.
 */
#include "runtime/data/amf3/Decoder.h"

#include <bit>
#include <cstdio>

#include "runtime/data/amf3/Limits.h"
#include "runtime/data/amf3/Marker.h"

namespace runtime::amf3 {

namespace {

std::string hexMarker(std::uint8_t marker) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", marker);
    return text;
}

// Null tells readValue that the marker is unknown, not merely unsupported, which selects the other
// message.
const char* unsupportedMarkerName(Marker marker) {
    switch (marker) {
        case Marker::XmlDocument: return "XML document";
        case Marker::Xml: return "XML";
        case Marker::VectorInt: return "vector of int";
        case Marker::VectorUInt: return "vector of uint";
        case Marker::VectorDouble: return "vector of Number";
        case Marker::VectorObject: return "vector of objects";
        default: return nullptr;
    }
}

}  // namespace

// The outermost value has depth 1. Bytes after it are left unread and raise no error.
Value Decoder::decode(const std::uint8_t* data, std::size_t size) {
    Decoder decoder(data, size);
    return decoder.readValue(1);
}

Decoder::Decoder(const std::uint8_t* data, std::size_t size)
    : data_(data), size_(size), textBudget_(textBudget(size)) {}

Value Decoder::readValue(std::size_t depth) {
    const std::size_t offset = position_;
    // Tested before the marker is read, so the fault carries the offset of the first value that is
    // too deep; Encoder::writeValue tests at the same point.
    if (depth > MAXIMUM_DEPTH) failAt(nestingFault(), offset);
    const std::uint8_t markerByte = readByte("a value");
    // Marker has a fixed underlying type, so a byte without an enumerator can be cast as well and
    // ends in the default branch.
    const auto marker = static_cast<Marker>(markerByte);
    switch (marker) {
        case Marker::Undefined:
        case Marker::Null: return Value();
        case Marker::False: return Value(false);
        case Marker::True: return Value(true);
        case Marker::Integer: return Value(readInteger());
        case Marker::Double: return Value(readDouble());
        case Marker::String: return Value(readText());
        case Marker::Date: return readDate();
        case Marker::Array: return readArray(depth);
        case Marker::Object: return readObject(depth);
        case Marker::ByteArray: return readByteArray();
        case Marker::Dictionary: return readDictionary(depth);
        default: break;
    }
    if (const char* name = unsupportedMarkerName(marker)) {
        failAt("marker " + hexMarker(markerByte) + " (" + name + ") is not supported", offset);
    }
    failAt("unknown marker " + hexMarker(markerByte), offset);
}

std::int32_t Decoder::readInteger() {
    const std::uint32_t bits = readU29("an integer");
    // Bit 28 is the sign of a 29-bit two's complement number.
    return static_cast<std::int32_t>(bits << 3) >> 3;
}

double Decoder::readDouble() {
    const std::size_t offset = position_;
    requireAvailable(8, "a double", offset);
    std::uint64_t bits = 0;
    // The most significant byte comes first: 3F F0 followed by six zero bytes gives 1.0.
    for (int i = 0; i < 8; ++i) bits = bits << 8 | data_[position_++];
    return std::bit_cast<double>(bits);
}

Value Decoder::readDate() {
    std::uint32_t header;
    Value referenced;
    if (!readInlineHeader(header, referenced)) return referenced;
    Value milliseconds(readDouble());
    // A date takes a place in the object table although it reads as a plain number; without it
    // every later object would be numbered one too low. It has no members, so it is complete at
    // once.
    registerObject(milliseconds, true);
    return milliseconds;
}

Value Decoder::readArray(std::size_t depth) {
    const std::size_t offset = position_;
    std::uint32_t header;
    Value referenced;
    if (!readInlineHeader(header, referenced)) return referenced;
    const std::uint32_t denseCount = header >> 1;
    // An element takes at least one byte, so a count above the bytes left cannot be met. Refusing
    // it here also bounds the reserve below.
    requireAvailable(denseCount, "an array of " + std::to_string(denseCount) + " elements", offset);

    // The first key decides the shape: the empty text ends the named part, so finding it at once
    // means there are no named keys.
    std::string key = readText();
    if (key.empty()) {
        auto list = std::make_shared<ValueList>();
        list->reserve(denseCount);
        // Registered before its elements, so that containers inside it get higher indexes. In 09
        // 03 01 09 00 the header 03 announces one element, 01 is the empty key, and 09 00 refers
        // to object 0, this very list, which is still incomplete and is refused.
        const std::size_t slot = registerObject(Value(list));
        for (std::uint32_t i = 0; i < denseCount; ++i) list->push_back(readValue(depth + 1));
        // Reached by index, since reading the elements may have grown objects_ and moved its
        // entries.
        objects_[slot].complete = true;
        return Value(list);
    }
    auto record = std::make_shared<ValueRecord>();
    const std::size_t slot = registerObject(Value(record));
    for (; !key.empty(); key = readText()) setMember(*record, std::move(key), readValue(depth + 1), offset);
    for (std::uint32_t i = 0; i < denseCount; ++i) setMember(*record, std::to_string(i), readValue(depth + 1), offset);
    objects_[slot].complete = true;
    return Value(record);
}

Value Decoder::readObject(std::size_t depth) {
    const std::size_t offset = position_;
    std::uint32_t header;
    Value referenced;
    if (!readInlineHeader(header, referenced)) return referenced;
    // Copied: reading the members may grow the trait table.
    const Traits traits = readTraits(header, offset);

    auto record = std::make_shared<ValueRecord>();
    const std::size_t slot = registerObject(Value(record));
    for (const std::string& name : traits.sealedNames) {
        // Sealed names are copied into every object that uses the trait without passing through
        // readText, so they are charged here. Otherwise many short objects sharing one trait with
        // long names would escape the text budget.
        chargeText(name.size(), position_);
        setMember(*record, name, readValue(depth + 1), offset);
    }
    if (traits.dynamic) {
        for (std::string key = readText(); !key.empty(); key = readText()) {
            setMember(*record, std::move(key), readValue(depth + 1), offset);
        }
    }
    objects_[slot].complete = true;
    return Value(record);
}

// Above the inline bit, bit 1 tells inline traits from a reference, bit 2 marks an externalizable
// object, bit 3 a dynamic one, and the rest is the sealed count. So 0b0001 refers to trait 0,
// while 0b1011 introduces a dynamic trait without sealed names.
const Decoder::Traits& Decoder::readTraits(std::uint32_t header, std::size_t offset) {
    if ((header & 0b10) == 0) {
        const std::uint32_t index = header >> 2;
        if (index >= traits_.size()) {
            failAt("trait reference " + std::to_string(index) + " points past the " + std::to_string(traits_.size()) +
                     " traits read",
                 offset);
        }
        return traits_[index];
    }
    if ((header & 0b100) != 0) failAt("externalizable object is not supported", offset);
    Traits traits{(header & 0b1000) != 0, {}};
    const std::uint32_t sealedCount = header >> 4;
    requireAvailable(sealedCount, "a trait of " + std::to_string(sealedCount) + " sealed members", offset);
    // Still has to be read: it moves the cursor on and, when sent inline and not empty, takes a
    // place in the string table that later references count on.
    readText();  // the class name, which a Value does not keep
    traits.sealedNames.reserve(sealedCount);
    for (std::uint32_t i = 0; i < sealedCount; ++i) traits.sealedNames.push_back(readText());
    traits_.push_back(std::move(traits));
    return traits_.back();
}

Value Decoder::readByteArray() {
    const std::size_t offset = position_;
    std::uint32_t header;
    Value referenced;
    if (!readInlineHeader(header, referenced)) return referenced;
    const std::uint32_t length = header >> 1;
    requireAvailable(length, "a byte array of " + std::to_string(length) + " bytes", offset);
    Value bytes(std::make_shared<ByteArray>(data_ + position_, length));
    position_ += length;
    registerObject(bytes, true);
    return bytes;
}

Value Decoder::readDictionary(std::size_t depth) {
    const std::size_t offset = position_;
    std::uint32_t header;
    Value referenced;
    if (!readInlineHeader(header, referenced)) return referenced;
    const std::uint32_t count = header >> 1;
    // Each entry needs at least one byte for its key and one for its value.
    requireAvailable(std::uint64_t{count} * 2, "a dictionary of " + std::to_string(count) + " entries", offset);
    readByte("a dictionary");  // weak keys: nothing to a Value

    auto record = std::make_shared<ValueRecord>();
    const std::size_t slot = registerObject(Value(record));
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t keyOffset = position_;
        // Read in a statement of its own because the key's bytes come first and C++ does not fix
        // the order in which the arguments of setMember are evaluated.
        Value key = readValue(depth + 1);
        if (!key.isNone() && !key.isBoolean() && !key.isNumeric() && !key.isText()) {
            failAt("dictionary key that is not a text, number or Boolean", keyOffset);
        }
        setMember(*record, key.toText(), readValue(depth + 1), offset);
    }
    objects_[slot].complete = true;
    return Value(record);
}

// The header's low bit chooses between inline bytes (1) and a table index (0): 0x07 announces
// three bytes, 0x02 refers to text 1, and 0x01 is the empty text. The length counts bytes, not
// characters.
std::string Decoder::readText() {
    const std::size_t offset = position_;
    const std::uint32_t header = readU29("a text");
    if ((header & 1) == 0) {
        const std::uint32_t index = header >> 1;
        if (index >= strings_.size()) {
            failAt("string reference " + std::to_string(index) + " points past the " + std::to_string(strings_.size()) +
                     " strings read",
                 offset);
        }
        // Charged before the copy is made. Inline texts are free, as the input itself bounds them.
        chargeText(strings_[index].size(), offset);
        return strings_[index];
    }
    const std::uint32_t length = header >> 1;
    requireAvailable(length, "a text of " + std::to_string(length) + " bytes", offset);
    std::string text(reinterpret_cast<const char*>(data_ + position_), length);
    position_ += length;
    // The empty text gets no index, a rule the encoder shares; storing it would shift all later
    // string references.
    if (!text.empty()) strings_.push_back(text);
    return text;
}

bool Decoder::readInlineHeader(std::uint32_t& header, Value& referenced) {
    const std::size_t offset = position_;
    header = readU29("a length or reference");
    if ((header & 1) != 0) return true;
    referenced = referencedObject(header >> 1, offset);
    return false;
}

Value Decoder::referencedObject(std::uint32_t index, std::size_t offset) const {
    if (index >= objects_.size()) {
        failAt("object reference " + std::to_string(index) + " points past the " + std::to_string(objects_.size()) +
                 " objects read",
             offset);
    }
    if (!objects_[index].complete) failAt(cyclicReferenceFault(index), offset);
    return objects_[index].value;
}

std::size_t Decoder::registerObject(Value value, bool complete) {
    objects_.push_back(ObjectSlot{std::move(value), complete});
    return objects_.size() - 1;
}

void Decoder::setMember(ValueRecord& record, std::string key, Value value, std::size_t offset) {
    // Looks at the size alone: once 4096 members are present, the next call fails even for a key
    // the record already has.
    if (record.size() >= MAXIMUM_MEMBERS) {
        failAt(membersFault(), offset);
    }
    record.set(std::move(key), std::move(value));
}

void Decoder::requireAvailable(std::uint64_t count, const std::string& what, std::size_t offset) const {
    // position_ never exceeds size_, so the subtraction cannot wrap, whereas adding count to
    // position_ might.
    if (count > size_ - position_) failAt(what + " runs past the end of the input", offset);
}

void Decoder::chargeText(std::size_t length, std::size_t offset) {
    if (length > textBudget_) failAt(textBudgetFault(), offset);
    textBudget_ -= length;
}

std::uint8_t Decoder::readByte(const char* what) {
    if (position_ >= size_) failAt(std::string("input ends inside ") + what, position_);
    return data_[position_++];
}

// Up to three bytes carry seven bits each, high bits first, with the top bit meaning that more
// follow: 81 00 gives 1 << 7 | 0 = 128.
std::uint32_t Decoder::readU29(const char* what) {
    std::uint32_t value = 0;
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t byte = readByte(what);
        value = value << 7 | (byte & 0x7F);
        if ((byte & 0x80) == 0) return value;
    }
    // A fourth byte has no continuation flag and gives all eight bits, so 21 + 8 = 29 bits are the
    // most a result can hold.
    return value << 8 | readByte(what);
}

}  // namespace runtime::amf3
