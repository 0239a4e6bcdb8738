// A mono sound being made.
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

// Holds samples in a vector and edits them in place, with times in seconds turned into sample
// counts by samplesIn. The editing methods return the sound itself, so calls can be chained. mix
// and resize can change the length, while mixAround, shape, gain and fadeEnds keep it.
Sound::Sound(double seconds) : samples_(samplesIn(seconds), 0.0F) {}

std::size_t Sound::samplesIn(double seconds) {
    // Rounds to the nearest sample and takes negative times as 0, so the cast to an unsigned type
    // cannot wrap.
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * RATE));
}

Sound& Sound::mix(const Sound& other, double atSeconds, double gain) {
    const std::size_t start = samplesIn(atSeconds);
    if (samples_.size() < start + other.size()) {
        samples_.resize(start + other.size(), 0.0F);
    }
    for (std::size_t i = 0; i < other.size(); ++i) {
        samples_[start + i] += static_cast<float>(other[i] * gain);
    }
    return *this;
}

Sound& Sound::mixAround(const Sound& other, double atSeconds, double gain) {
    // An empty loop has no place to wrap to, and the modulo below would divide by zero.
    if (samples_.empty()) {
        return *this;
    }
    const std::size_t start = samplesIn(atSeconds) % samples_.size();
    for (std::size_t i = 0; i < other.size(); ++i) {
        // In a loop of 4 samples, 3 samples starting at index 3 land on 3, 0 and 1.
        samples_[(start + i) % samples_.size()] += static_cast<float>(other[i] * gain);
    }
    return *this;
}

Sound& Sound::shape(const Curve& envelope) {
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        samples_[i] *= static_cast<float>(envelope(static_cast<double>(i) / RATE));
    }
    return *this;
}

Sound& Sound::gain(double factor) {
    for (float& sample : samples_) {
        sample *= static_cast<float>(factor);
    }
    return *this;
}

Sound& Sound::resize(double seconds) {
    samples_.resize(samplesIn(seconds), 0.0F);
    return *this;
}

Sound& Sound::fadeEnds(double seconds) {
    // Held to half the sound so that the two fades never overlap. With length 4 the factors are 0,
    // 0.15, 0.5 and 0.85, mirrored at the end.
    const std::size_t length = std::min(samplesIn(seconds), samples_.size() / 2);
    for (std::size_t i = 0; i < length; ++i) {
        const double share = static_cast<double>(i) / static_cast<double>(length);
        const auto factor = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * share));
        samples_[i] *= factor;
        samples_[samples_.size() - 1 - i] *= factor;
    }
    return *this;
}

double Sound::peak() const {
    double highest = 0;
    for (float sample : samples_) {
        highest = std::max(highest, static_cast<double>(std::abs(sample)));
    }
    return highest;
}

}  // namespace soundgen
