// The finish every sound gets before it is written: matched loudness, peaks clear of clipping, soft ends.
#pragma once

#include "Sound.h"

namespace soundgen {

struct Level {
    double peakDecibels;
    // The loudest 0.4 s, weighted roughly as hearing weighs frequencies, in decibels of full scale.
    double loudnessDecibels;
};

Level measure(const Sound& sound);
// Scales the sound to the target loudness, or lower where its peak would pass the ceiling.
void matchLoudness(Sound& sound, double targetDecibels);

// The peak ceiling, with room for the encoder's overshoot.
constexpr double PEAK_CEILING_DECIBELS = -1.5;
constexpr double EFFECT_LOUDNESS_DECIBELS = -18;
// The music sits under the effects.
constexpr double MUSIC_LOUDNESS_DECIBELS = -22;
constexpr double EFFECT_FADE_SECONDS = 0.005;

}  // namespace soundgen
