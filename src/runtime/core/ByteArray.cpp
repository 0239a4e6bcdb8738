#include "runtime/core/ByteArray.h"

#include <algorithm>

namespace runtime {

ByteArray::ByteArray(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

ByteArray::ByteArray(const std::uint8_t* data, std::size_t size) : bytes_(data, data + size) {}

std::shared_ptr<ByteArray> ByteArray::fromText(std::string_view text) {
    auto array = std::make_shared<ByteArray>();
    array->append(text);
    return array;
}

void ByteArray::setPosition(std::size_t position) { position_ = std::min(position, bytes_.size()); }

std::string ByteArray::readUTFBytes(std::size_t count) {
    count = std::min(count, bytesAvailable());
    std::string result(reinterpret_cast<const char*>(bytes_.data() + position_), count);
    position_ += count;
    return result;
}

std::string ByteArray::text() const {
    return std::string(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
}

void ByteArray::append(const std::uint8_t* data, std::size_t size) { bytes_.insert(bytes_.end(), data, data + size); }

void ByteArray::append(std::string_view text) {
    append(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace runtime
