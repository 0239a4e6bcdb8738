// Turns downloaded image bytes (PNG, JPEG, GIF) into a bitmap; anything else is a FormatError, never a crash.
#pragma once

#include "runtime/core/ByteArray.h"
#include "runtime/display/BitmapData.h"

namespace runtime {

class ImageDecoder {
public:
    // Larger pictures are refused before they are decoded, so that a small file cannot claim gigabytes.
    static constexpr long long MAX_PIXELS = 4096LL * 4096LL;

    // A GIF gives its first frame; a JPEG gives an opaque bitmap.
    static BitmapDataPtr decode(const ByteArray& bytes);
};

}  // namespace runtime
