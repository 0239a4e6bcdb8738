// Reads Ogg Vorbis bytes held in memory: the stream's facts at once, its samples on request.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/core/ByteArray.h"

namespace runtime {

struct SoundFormat {
    int sampleRate = 0;
    int channels = 0;
    double durationMs = 0;
};

// Interleaved signed 16-bit samples in the machine's byte order.
struct DecodedSound {
    SoundFormat format;
    std::vector<std::int16_t> samples;
};

class VorbisDecoder {
public:
    // Reads the headers only (cheap enough for the main thread); a FormatError when the bytes are no Ogg Vorbis.
    static SoundFormat readFormat(const ByteArray& bytes);
    // Decodes the whole stream; slow for long sounds, so callers run it off the main thread.
    static DecodedSound decode(const ByteArray& bytes);
};

}  // namespace runtime
