// clipgen: makes the test video, a short Ogg Theora clip of a disc crossing the picture, the same file
// on every run.
//
// Usage: clipgen OUTPUT_FILE
#include <cstdint>
#include <cstdio>
#include <exception>
#include <vector>

#include "TheoraWriter.h"

namespace {

using clipgen::RgbPicture;

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;
constexpr int FRAMES = 12;
constexpr int FRAMES_PER_SECOND = 12;
constexpr int QUALITY = 48;

// A yellow disc on dark blue; frame n has its centre at (8 + 4 n, 24), radius 8.
constexpr int DISC_RADIUS = 8;
constexpr std::uint8_t BACKGROUND[3] = {20, 40, 120};
constexpr std::uint8_t DISC[3] = {250, 210, 40};

RgbPicture frame(int number) {
    RgbPicture picture{WIDTH, HEIGHT, std::vector<std::uint8_t>(WIDTH * HEIGHT * 3)};
    const int centreX = 8 + 4 * number;
    const int centreY = HEIGHT / 2;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            // Pixel centres at half coordinates, so the disc is symmetric about its centre.
            const double dx = x + 0.5 - centreX;
            const double dy = y + 0.5 - centreY;
            const std::uint8_t* colour = dx * dx + dy * dy <= DISC_RADIUS * DISC_RADIUS ? DISC : BACKGROUND;
            for (int channel = 0; channel < 3; ++channel) picture.rgb[(y * WIDTH + x) * 3 + channel] = colour[channel];
        }
    }
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: clipgen OUTPUT_FILE\n");
        return 2;
    }
    try {
        clipgen::TheoraWriter writer(WIDTH, HEIGHT, FRAMES_PER_SECOND, QUALITY);
        for (int number = 0; number < FRAMES; ++number) writer.addFrame(frame(number), number == FRAMES - 1);
        const std::uintmax_t bytes = writer.write(argv[1]);
        std::printf("%s: %d frames of %d x %d at %d fps, %ju bytes\n", argv[1], FRAMES, WIDTH, HEIGHT,
                    FRAMES_PER_SECOND, bytes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "clipgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
