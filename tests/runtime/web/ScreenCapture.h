// What an X server shows in a rectangle of its screen, for tests of windows that other processes place
// over ours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runtime::testing {

class ScreenCapture {
public:
    // Captures the rectangle of the screen of the display named by DISPLAY; a std::runtime_error when
    // there is none.
    ScreenCapture(int x, int y, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Opaque RGB as 0xFFRRGGBB.
    std::uint32_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    void writePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace runtime::testing
