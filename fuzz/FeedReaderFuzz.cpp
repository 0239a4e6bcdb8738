// Feeds arbitrary text to the XML reader as the ending screen reads its feed: it must give the root's
// games or raise a FormatError, never crash, hang or throw anything else.
#include <cstdint>
#include <string_view>

#include "runtime/core/Errors.h"
#include "runtime/data/XmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const runtime::XmlElement root = runtime::XmlReader::readDocument(text, "fuzz");
        for (const runtime::XmlElement& game : root.children("Game")) {
            if (auto image = game.child("Image")) image->text();
            if (auto url = game.child("URL")) url->text();
        }
    } catch (const runtime::FormatError&) {
    }
    return 0;
}
