// The committed test video (tools/clipgen): 12 frames of 64 x 48 at 12 fps, a yellow disc of radius 8
// on dark blue whose centre is at (8 + 4 n, 24) in frame n.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/ByteArray.h"
#include "runtime/display/BitmapData.h"

namespace testclip {

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;
constexpr int FRAMES = 12;
constexpr double FRAMES_PER_SECOND = 12;

inline std::vector<std::uint8_t> bytes() {
    std::ifstream file(std::string(ZV_SOURCE_DIR) + "/tests/fixtures/video/clip.ogv", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline runtime::ByteArrayPtr byteArray() { return std::make_shared<runtime::ByteArray>(bytes()); }

// The clip cut after its header pages: a video whose stream runs dry at its first frame.
inline runtime::ByteArrayPtr headersOnlyByteArray() {
    std::vector<std::uint8_t> clip = bytes();
    std::size_t page = 0;
    // An Ogg page: "OggS", version, flags, an 8-byte granule position, serial, sequence and checksum, then
    // its segment count and table; the header pages are those at granule position 0.
    while (page + 27 <= clip.size()) {
        std::uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = granule << 8 | clip[page + 6 + i];
        if (granule != 0) break;
        const std::size_t segments = clip[page + 26];
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) size += clip[page + 27 + i];
        page += size;
    }
    clip.resize(page);
    return std::make_shared<runtime::ByteArray>(clip);
}

// Whether an unpremultiplied ARGB colour is the disc's yellow rather than the background's blue.
inline bool isDisc(std::uint32_t argb) {
    const int red = (argb >> 16) & 0xFF;
    const int blue = argb & 0xFF;
    return red > 160 && blue < 110;
}

// The frame whose disc a picture of the clip's size shows, from the disc's extent along the middle row;
// -1 when no disc shows.
inline int shownFrame(const runtime::BitmapData& picture) {
    int first = -1;
    int last = -1;
    const int row = picture.height() / 2;
    for (int x = 0; x < picture.width(); ++x) {
        if (!isDisc(picture.getPixel32(x, row))) continue;
        if (first < 0) first = x;
        last = x;
    }
    if (first < 0) return -1;
    const double centre = (first + last + 1) / 2.0 * WIDTH / picture.width();
    return static_cast<int>(std::lround((centre - 8) / 4));
}

}  // namespace testclip
