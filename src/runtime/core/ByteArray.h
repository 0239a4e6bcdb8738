// A growable byte buffer with a read position, as assets and downloads hand them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Object.h"

namespace runtime {

class ByteArray : public Object {
public:
    ByteArray() = default;
    explicit ByteArray(std::vector<std::uint8_t> bytes);
    ByteArray(const std::uint8_t* data, std::size_t size);
    static std::shared_ptr<ByteArray> fromText(std::string_view text);

    std::size_t length() const { return bytes_.size(); }
    std::size_t position() const { return position_; }
    // Moves the read position; a position beyond the end is clamped to the end.
    void setPosition(std::size_t position);
    std::size_t bytesAvailable() const { return bytes_.size() - position_; }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    const std::uint8_t* data() const { return bytes_.data(); }

    // Reads up to count bytes from the position as text and advances past them.
    std::string readUTFBytes(std::size_t count);
    // The whole buffer as text, leaving the position alone.
    std::string text() const;

    void append(const std::uint8_t* data, std::size_t size);
    void append(std::string_view text);

    std::string className() const override { return "ByteArray"; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

using ByteArrayPtr = std::shared_ptr<ByteArray>;

}  // namespace runtime
