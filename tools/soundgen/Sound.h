// A mono sound being made: samples at one fixed rate, with the edits every recipe needs.
#pragma once

#include <cstddef>
#include <vector>

#include "Curve.h"

namespace soundgen {

class Sound {
public:
    static constexpr int RATE = 44100;

    explicit Sound(double seconds = 0);

    static std::size_t samplesIn(double seconds);
    std::size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / RATE; }
    float& operator[](std::size_t index) { return samples_[index]; }
    float operator[](std::size_t index) const { return samples_[index]; }
    const std::vector<float>& samples() const { return samples_; }

    // Adds other, scaled by gain, starting at the given time; the sound grows to hold it.
    Sound& mix(const Sound& other, double atSeconds = 0, double gain = 1);
    // Adds other as on a loop of this sound's length: what runs past the end comes in at the start.
    Sound& mixAround(const Sound& other, double atSeconds, double gain = 1);
    // Multiplies every sample by the envelope at its time.
    Sound& shape(const Curve& envelope);
    Sound& gain(double factor);
    // Cuts or pads with silence to the given length.
    Sound& resize(double seconds);
    // Raised-cosine fades over the first and the last given seconds.
    Sound& fadeEnds(double seconds);

    double peak() const;

private:
    std::vector<float> samples_;
};

}  // namespace soundgen
