// Reads an Ogg Theora video held in memory: its picture size and frame rate at once, then one frame
// at a time, so that a player can spread the work over its frame ticks.
//
// Only the first Theora stream of the bytes is read; other streams (sound) are skipped.
#pragma once

#include <memory>

#include "runtime/core/ByteArray.h"
#include "runtime/display/BitmapData.h"

namespace runtime {

class TheoraDecoder {
public:
    // Larger pictures are refused before anything is allocated for them.
    static constexpr int MAX_SIDE = 4096;

    // Reads the headers; a FormatError when the bytes hold no Theora video or an unusable one.
    explicit TheoraDecoder(const ByteArray& bytes);
    ~TheoraDecoder();
    TheoraDecoder(const TheoraDecoder&) = delete;
    TheoraDecoder& operator=(const TheoraDecoder&) = delete;

    // The picture's size in pixels.
    int width() const;
    int height() const;
    double framesPerSecond() const;

    // Decodes the next frame into picture, which must be of the video's size, as opaque pixels; a frame
    // that repeats the one before leaves picture as it is. False once the stream has ended; damaged
    // frames are skipped.
    bool decodeFrame(BitmapData& picture);

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace runtime
