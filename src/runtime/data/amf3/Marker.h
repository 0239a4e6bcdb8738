// The type markers of Action Message Format 3, and the limits of its variable-length integers.
#pragma once

#include <cstdint>

namespace runtime::amf3 {

enum class Marker : std::uint8_t {
    Undefined = 0x00,
    Null = 0x01,
    False = 0x02,
    True = 0x03,
    Integer = 0x04,
    Double = 0x05,
    String = 0x06,
    XmlDocument = 0x07,
    Date = 0x08,
    Array = 0x09,
    Object = 0x0A,
    Xml = 0x0B,
    ByteArray = 0x0C,
    VectorInt = 0x0D,
    VectorUInt = 0x0E,
    VectorDouble = 0x0F,
    VectorObject = 0x10,
    Dictionary = 0x11,
};

// A U29 holds 29 bits; integers use them as a two's complement number.
inline constexpr std::uint32_t U29_MAXIMUM = (1u << 29) - 1;
inline constexpr std::int32_t INTEGER_MINIMUM = -(1 << 28);
inline constexpr std::int32_t INTEGER_MAXIMUM = (1 << 28) - 1;
// Lengths and counts share the U29 with a flag bit.
inline constexpr std::uint32_t LENGTH_MAXIMUM = U29_MAXIMUM >> 1;

}  // namespace runtime::amf3
