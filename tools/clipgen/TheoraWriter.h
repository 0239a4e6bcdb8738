// Encodes pictures as an Ogg Theora stream, the same bytes for the same pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace clipgen {

// One picture: red, green and blue bytes per pixel, rows top to bottom.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

class TheoraWriter {
public:
    // quality: the encoder's setting, from 0 (smallest) to 63 (best). Even width and height.
    TheoraWriter(int width, int height, int framesPerSecond, int quality);
    ~TheoraWriter();
    TheoraWriter(const TheoraWriter&) = delete;
    TheoraWriter& operator=(const TheoraWriter&) = delete;

    // Pictures of the writer's size, in order; the last one ends the stream.
    void addFrame(const RgbPicture& picture, bool last);
    // Writes the stream through a temporary file that replaces the target whole; returns its size in bytes.
    std::uintmax_t write(const std::filesystem::path& path) const;

private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace clipgen
