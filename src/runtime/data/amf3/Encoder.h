// Writes a Value tree as one AMF3 value.
//
// Records become anonymous dynamic objects (one shared trait, sent once and then by reference), lists
// dense arrays, bytes byte arrays, texts UTF-8 strings; a container or text met again is sent as a
// reference. Whole numbers within -2^28 .. 2^28-1 are integers, every other number (and -0) a double.
#pragma once

#include <cstdint>
#include <optional>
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
    // A FormatError, in the reader's words and at the byte where the reader would stop, for what the
    // reader refuses (Limits.h): nesting too deep, a record of too many members, a container holding
    // itself, texts repeated beyond the budget.
    static std::vector<std::uint8_t> encode(const Value& value);

private:
    // A container's place in the object table; it is open while its members are being written.
    struct ObjectSlot {
        std::uint32_t index;
        bool open;
    };

    // Without a text budget the encoder only adds up what the reader will charge.
    explicit Encoder(std::optional<std::uint64_t> textBudget) : textBudget_(textBudget) {}

    void writeValue(const Value& value, std::size_t depth);
    void writeNumber(double number);
    void writeText(const std::string& text);
    void writeList(const ValueList& list, std::size_t depth);
    void writeRecord(const ValueRecord& record, std::size_t depth);
    void writeBytes(const ByteArray& bytes);
    // Writes the marker, then a reference when the container was written before, else the container
    // itself, registered and open until writeInline returns.
    template <class WriteInline>
    void writeContainer(Marker marker, const void* container, WriteInline writeInline);
    void writeLength(std::size_t length, const char* what);
    void writeU29(std::uint32_t value);
    void writeMarker(Marker marker);

    std::vector<std::uint8_t> out_;
    std::unordered_map<std::string, std::uint32_t> strings_;
    std::unordered_map<const void*, ObjectSlot> objects_;
    bool recordTraitWritten_ = false;
    std::optional<std::uint64_t> textBudget_;
    std::uint64_t textCharged_ = 0;
};

}  // namespace runtime::amf3
