// Feeds arbitrary bytes to the movie reader, then builds what a movie that reads defines: every symbol
// on each of its first frames, measured, and the root clip. It must read or raise a FormatError, never
// crash, hang or throw anything else.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/core/ByteArray.h"
#include "runtime/core/Errors.h"
#include "runtime/movie/Movie.h"

// Text is measured with pango, whose font look-ups (fontconfig) cache what they find for the whole run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libpango\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<runtime::Movie> movie;
    try {
        movie = runtime::Movie::read("Fuzz.svg", runtime::ByteArray(data, size));
    } catch (const runtime::FormatError&) {
        return 0;
    }
    for (const std::string& name : movie->symbolNames()) {
        auto clip = movie->instantiate(name);
        for (int frame = 1; frame <= std::min(clip->totalFrames(), 8); ++frame) {
            clip->gotoAndStop(frame);
            clip->getBounds(clip.get());
            clip->hitTestPoint(1, 1, true);
        }
    }
    auto root = movie->createRoot();
    root->getBounds(root.get());
    return 0;
}
