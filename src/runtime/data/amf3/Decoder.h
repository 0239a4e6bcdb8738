// Reads one AMF3 value from the start of a byte sequence into a Value tree.
//
// Undefined and null read as none, dates as their milliseconds (a Number), byte arrays as bytes,
// dictionaries as records whose keys are the text forms of their text, number or Boolean keys.
// An array without named keys reads as a list; one with named keys as a record holding those keys
// first and then its dense elements under "0", "1", ..., as the platform enumerates such an array.
// An object reads as a record of its sealed members and then its dynamic ones.
//
// Bad bytes raise a FormatError naming the fault and its byte offset: truncation, a reference to
// something not read yet, a length beyond the input, an unknown or unsupported marker (XML, vectors,
// externalizable objects), and the limits of Limits.h: nesting deeper than MAXIMUM_DEPTH, a record of
// more than MAXIMUM_MEMBERS keys, texts through references beyond the text budget, and a reference
// from inside an object to that object itself, since a Value tree holds no cycles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/Value.h"

namespace runtime::amf3 {

class Decoder {
public:
    static Value decode(const std::uint8_t* data, std::size_t size);

private:
    struct Traits {
        bool dynamic;
        std::vector<std::string> sealedNames;
    };
    // An entry of the object table; incomplete while its members are being read.
    struct ObjectSlot {
        Value value;
        bool complete;
    };

    Decoder(const std::uint8_t* data, std::size_t size);

    Value readValue(std::size_t depth);
    std::int32_t readInteger();
    double readDouble();
    Value readDate();
    Value readArray(std::size_t depth);
    Value readObject(std::size_t depth);
    const Traits& readTraits(std::uint32_t header, std::size_t offset);
    Value readByteArray();
    Value readDictionary(std::size_t depth);
    std::string readText();

    // Reads a U29 whose low bit tells an inline value (1) from a reference (0); false for a reference,
    // whose index is then looked up in the object table into referenced.
    bool readInlineHeader(std::uint32_t& header, Value& referenced);
    Value referencedObject(std::uint32_t index, std::size_t offset) const;
    // A container is registered before its members are read and completed after them.
    std::size_t registerObject(Value value, bool complete = false);
    void setMember(ValueRecord& record, std::string key, Value value, std::size_t offset);
    void requireAvailable(std::uint64_t count, const std::string& what, std::size_t offset) const;
    void chargeText(std::size_t length, std::size_t offset);
    std::uint8_t readByte(const char* what);
    std::uint32_t readU29(const char* what);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    std::uint64_t textBudget_;
    std::vector<std::string> strings_;
    std::vector<ObjectSlot> objects_;
    std::vector<Traits> traits_;
};

}  // namespace runtime::amf3
