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
    } catch (const runtime::FormatError&) {
        return 0;  // texts the input spelled out twice are written by reference, which may pass the budget
    }
    // What the writer writes, the reader takes: any exception here is a fault.
    const std::vector<std::uint8_t> rewritten = Encoder::encode(Decoder::decode(written.data(), written.size()));
    if (rewritten != written) std::abort();
    return 0;
}
