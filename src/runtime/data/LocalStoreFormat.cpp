/*
 * Turns a record into the bytes of a store file and back. Encoding serialises the record first,
 * because the header needs the payload's length and checksum. Decoding tests the header field by
 * field and hands the payload to the AMF3 decoder only when size and checksum agree. Both
 * directions share the offsets and the integer helpers, so a change of layout has to reach both.
 */
#include "runtime/data/LocalStoreFormat.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "runtime/core/Errors.h"
#include "runtime/data/amf3/Decoder.h"
#include "runtime/data/amf3/Encoder.h"

namespace runtime {

namespace {

constexpr std::array<std::uint8_t, 4> MARK = {'Z', 'V', 'L', 'S'};
constexpr std::size_t VERSION_OFFSET = 4;
constexpr std::size_t LENGTH_OFFSET = 8;
constexpr std::size_t CHECKSUM_OFFSET = 12;

std::uint32_t checksumOf(const std::uint8_t* data, std::size_t size) {
    return static_cast<std::uint32_t>(crc32_z(crc32_z(0, nullptr, 0), data, size));
}

// Writes the lowest byte first whatever the machine's byte order: 0x1234 becomes 34 12 00 00. The
// four bytes must already exist in the vector.
void putU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t getU32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{bytes[offset + i]} << (8 * i);
    return value;
}

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

}  // namespace

std::vector<std::uint8_t> LocalStoreFormat::encode(const RecordPtr& record) {
    const std::vector<std::uint8_t> payload = amf3::Encoder::encode(Value(record));
    // Checked before the length is narrowed to 32 bits below; the limit of 16,777,216 bytes fits
    // easily.
    if (payload.size() > MAXIMUM_PAYLOAD) {
        throw ArgumentError("A local store holds at most " + std::to_string(MAXIMUM_PAYLOAD) + " bytes; this one needs " +
                            std::to_string(payload.size()) + ".");
    }
    // The header starts as 16 zero bytes, so the fields can be put at their offsets before the
    // payload is appended.
    std::vector<std::uint8_t> file(HEADER_SIZE);
    std::copy(MARK.begin(), MARK.end(), file.begin());
    putU32(file, VERSION_OFFSET, VERSION);
    putU32(file, LENGTH_OFFSET, static_cast<std::uint32_t>(payload.size()));
    putU32(file, CHECKSUM_OFFSET, checksumOf(payload.data(), payload.size()));
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

RecordPtr LocalStoreFormat::decode(const std::vector<std::uint8_t>& file) {
    // Has to come first: the reads at fixed offsets below and the subtraction of HEADER_SIZE rely
    // on a complete header.
    if (file.size() < HEADER_SIZE) {
        throw FormatError("The store file ends inside its header, after " + std::to_string(file.size()) + " of " +
                          std::to_string(HEADER_SIZE) + " bytes.");
    }
    if (!std::equal(MARK.begin(), MARK.end(), file.begin())) throw FormatError("The store file lacks its mark.");
    if (const std::uint32_t version = getU32(file, VERSION_OFFSET); version != VERSION) {
        throw FormatError("The store file is of format version " + std::to_string(version) + "; this program reads " +
                          std::to_string(VERSION) + ".");
    }
    const std::uint64_t length = getU32(file, LENGTH_OFFSET);
    // With a file of 20 bytes, held is 4. A stated length of 10 is then reported as 4 of 10 bytes,
    // and a length of 3 as one trailing byte.
    const std::uint64_t held = file.size() - HEADER_SIZE;
    if (held < length) {
        throw FormatError("The store file is truncated: its payload has " + std::to_string(held) + " of " +
                          std::to_string(length) + " bytes.");
    }
    if (held > length) {
        throw FormatError("The store file has trailing bytes after its payload (" + std::to_string(held - length) + ").");
    }
    const std::uint8_t* payload = file.data() + HEADER_SIZE;
    const std::uint32_t expected = getU32(file, CHECKSUM_OFFSET);
    if (const std::uint32_t actual = checksumOf(payload, length); actual != expected) {
        throw FormatError("The store file's payload fails its checksum (" + hex(actual) + ", not " + hex(expected) + ").");
    }
    Value stored = amf3::Decoder::decode(payload, length);
    // A matching checksum shows only that the bytes are as written, not that they encode a record.
    if (!stored.isRecord()) throw FormatError("The store file's payload is not a record.");
    return stored.record();
}

}  // namespace runtime
