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
