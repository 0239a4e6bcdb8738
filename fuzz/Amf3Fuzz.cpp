// Feeds arbitrary bytes to the AMF3 reader: it must raise a FormatError or give a tree, never crash or hang,
// and a tree it gives must survive writing and reading again unchanged.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/data/amf3/Decoder.h"
#include "runtime/data/amf3/Encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using runtime::amf3::Decoder;
    using runtime::amf3::Encoder;
    runtime::Value value;
    try {
        value = Decoder::decode(data, size);
    } catch (const runtime::FormatError&) {
        return 0;
    }
    std::vector<std::uint8_t> written;
    try {
        written = Encoder::encode(value);
    } catch (const runtime::ArgumentError&) {
        return 0;  // an empty sealed-member name or dictionary key has no dynamic-member form
    }
    std::vector<std::uint8_t> rewritten;
    try {
        rewritten = Encoder::encode(Decoder::decode(written.data(), written.size()));
    } catch (const runtime::FormatError&) {
        // Only the text budget, which grows with the input, may refuse a shorter rewrite.
        if (written.size() >= size) std::abort();
        return 0;
    }
    if (rewritten != written) std::abort();
    return 0;
}
