// The bytes of a local store file: a header by which a reader tells a whole, intact file from any
// other, then the store's record as one AMF3 value.
//
//   offset  size  field (integers little-endian)
//        0     4  mark "ZVLS"
//        4     4  format version, 1
//        8     4  payload length n
//       12     4  CRC-32 of the payload (zlib's)
//       16     n  payload: the record, AMF3
//
// The file holds exactly 16 + n bytes, so a truncated file and one with bytes after the payload both
// fail, as do a payload whose checksum differs (a flipped byte) and one that is not an AMF3 record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/core/Value.h"

namespace runtime {

class LocalStoreFormat {
public:
    static constexpr std::size_t HEADER_SIZE = 16;
    static constexpr std::uint32_t VERSION = 1;
    // Far beyond any save (the late game's whole tree is about 17 KB), and small enough to read whole.
    static constexpr std::size_t MAXIMUM_PAYLOAD = std::size_t{16} << 20;
    static constexpr std::size_t MAXIMUM_FILE_SIZE = HEADER_SIZE + MAXIMUM_PAYLOAD;

    // The file's bytes. The encoder's errors for a value it cannot store; an ArgumentError when the
    // payload would pass MAXIMUM_PAYLOAD, since no reader would take the file.
    static std::vector<std::uint8_t> encode(const RecordPtr& record);
    // The record a file holds; a FormatError naming the first fault.
    static RecordPtr decode(const std::vector<std::uint8_t>& file);
};

}  // namespace runtime
