// Feeds arbitrary text to the YAML reader: it must give a Value or raise a FormatError, never crash,
// hang or throw anything else.
#include <cstdint>
#include <string_view>

#include "runtime/core/Errors.h"
#include "runtime/data/YamlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        runtime::YamlReader::read(text, "fuzz");
    } catch (const runtime::FormatError&) {
    }
    return 0;
}
