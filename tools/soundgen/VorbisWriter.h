// Writes a sound as a mono Ogg Vorbis file, the same bytes for the same samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "Sound.h"

namespace soundgen {

class VorbisWriter {
public:
    // quality: the encoder's variable-bit-rate setting, from -0.1 (smallest) to 1 (best).
    explicit VorbisWriter(double quality);

    // Writes through a temporary file that replaces the target whole; returns the file's size in bytes.
    std::uintmax_t write(const Sound& sound, const std::string& title, const std::filesystem::path& path) const;

private:
    double quality_;
};

}  // namespace soundgen
