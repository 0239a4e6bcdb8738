// Writes a Value tree as one AMF3 value.
//
// Records become anonymous dynamic objects (one shared trait, sent once and then by reference), lists
// dense arrays, bytes byte arrays, texts UTF-8 strings; a container or text met again is sent as a
// reference. Whole numbers within -2^28 .. 2^28-1 are integers, every other number (and -0) a double.
// A cycle in the tree is written as a back reference, never followed.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/Value.h"
#include "runtime/data/amf3/Marker.h"

namespace runtime::amf3 {

class Encoder {
public:
    // An ArgumentError for what AMF3 cannot carry here: an object that is not bytes, a record key that
    // is the empty text (it would end the member list), a text or container longer than 2^28-1.
    static std::vector<std::uint8_t> encode(const Value& value);

private:
    Encoder() = default;

    void writeValue(const Value& value);
    void writeNumber(double number);
    void writeText(const std::string& text);
    void writeList(const ValueList& list);
    void writeRecord(const ValueRecord& record);
    void writeBytes(const ByteArray& bytes);
    // Writes the reference and returns true when the container was written before; registers it otherwise.
    bool writeReferenceIfKnown(const void* container);
    void writeLength(std::size_t length, const char* what);
    void writeU29(std::uint32_t value);
    void writeMarker(Marker marker);

    std::vector<std::uint8_t> out_;
    std::unordered_map<std::string, std::uint32_t> strings_;
    std::unordered_map<const void*, std::uint32_t> objects_;
    bool recordTraitWritten_ = false;
};

}  // namespace runtime::amf3
