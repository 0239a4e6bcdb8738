// The finish every sound gets before it is written.
#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Filter.h"
#include "runtime/core/Errors.h"

namespace soundgen {

namespace {

// Hearing sums loudness over about this long, hears little below the bass corner, and more above the
// presence corner (by PRESENCE_BOOST, about 4 dB).
constexpr double WINDOW_SECONDS = 0.4;
constexpr double BASS_CORNER = 60;
constexpr double PRESENCE_CORNER = 1500;
constexpr double PRESENCE_BOOST = 0.585;

double decibels(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

Sound weightedForHearing(const Sound& sound) {
    Sound weighted = highpass(sound, BASS_CORNER);
    return weighted.mix(highpass(weighted, PRESENCE_CORNER), 0, PRESENCE_BOOST);
}

double loudestWindow(const Sound& sound) {
    const Sound weighted = weightedForHearing(sound);
    const std::size_t window = std::min(Sound::samplesIn(WINDOW_SECONDS), weighted.size());
    // A running sum of squares over the window, slid one sample at a time.
    double sum = 0;
    for (std::size_t i = 0; i < window; ++i) {
        sum += weighted[i] * weighted[i];
    }
    double loudest = sum;
    for (std::size_t i = window; i < weighted.size(); ++i) {
        sum += weighted[i] * weighted[i] - weighted[i - window] * weighted[i - window];
        loudest = std::max(loudest, sum);
    }
    return window > 0 ? std::sqrt(std::max(0.0, loudest) / static_cast<double>(window)) : 0.0;
}

}  // namespace

Level measure(const Sound& sound) {
    return {decibels(sound.peak()), decibels(loudestWindow(sound))};
}

void matchLoudness(Sound& sound, double targetDecibels) {
    for (float sample : sound.samples()) {
        if (!std::isfinite(sample)) {
            throw runtime::StateError("A sound holds a sample that is not a number.");
        }
    }
    const Level level = measure(sound);
    if (!std::isfinite(level.loudnessDecibels)) {
        throw runtime::StateError("A sound is silent.");
    }
    const double change = std::min(targetDecibels - level.loudnessDecibels,
                                   PEAK_CEILING_DECIBELS - level.peakDecibels);
    sound.gain(std::pow(10.0, change / 20));
}

}  // namespace soundgen
