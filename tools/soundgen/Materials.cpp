// The stuff the lair is made of, and the small gestures on it.
#include "Materials.h"

#include <algorithm>
#include <cmath>

#include "Filter.h"
#include "Granular.h"
#include "Source.h"

namespace soundgen {

namespace {

// Builds modes from frequency ratios with their decays (seconds) and gains.
std::vector<Mode> body(double fundamental, double ring, const std::vector<Mode>& shape) {
    std::vector<Mode> modes;
    for (const Mode& mode : shape) {
        // Only frequency and decay scale; gains stay relative to the first mode. wood(200, 2)
        // starts with 200 Hz ringing 0.09 s, then 316 Hz ringing 0.07 s.
        modes.push_back({fundamental * mode.frequency, mode.decay * ring, mode.gain});
    }
    return modes;
}

}  // namespace

std::vector<Mode> wood(double fundamental, double ring) {
    // Short, low and dense: wood swallows its ring.
    return body(fundamental, ring,
                {{1, 0.045, 1}, {1.58, 0.035, 0.8}, {2.31, 0.03, 0.7}, {3.12, 0.022, 0.5},
                 {4.7, 0.015, 0.35}, {6.4, 0.01, 0.25}});
}

std::vector<Mode> metal(double fundamental, double ring) {
    // The ratios of a free bar with a few plate modes between them; long rings.
    return body(fundamental, ring,
                {{1, 0.6, 1}, {1.47, 0.5, 0.5}, {2.76, 0.45, 0.7}, {3.9, 0.35, 0.4},
                 {5.4, 0.3, 0.5}, {7.1, 0.22, 0.3}, {8.93, 0.18, 0.3}, {13.34, 0.1, 0.2}});
}

std::vector<Mode> glass(double fundamental, double ring) {
    return body(fundamental, ring,
                {{1, 0.35, 1}, {2.32, 0.3, 0.7}, {4.25, 0.22, 0.55}, {6.63, 0.15, 0.4}, {9.38, 0.1, 0.3}});
}

std::vector<Mode> ceramic(double fundamental, double ring) {
    return body(fundamental, ring,
                {{1, 0.12, 1}, {1.72, 0.1, 0.8}, {2.91, 0.08, 0.6}, {4.13, 0.06, 0.5}, {5.62, 0.04, 0.3}});
}

Sound thud(double frequency, double seconds, Random& random) {
    // The pitch drops an octave in the first 40 ms: thud(150, ...) starts at 300 Hz and stays at
    // 150 Hz from then on.
    Sound blow = tone(Waveform::sine, Curve::glide({{0, frequency * 2}, {0.04, frequency}}), seconds);
    blow.shape(Curve::strike(0.002, seconds / 7));
    Sound front = lowpass(noise(0.03, random), 1500);
    front.shape(Curve::strike(0.001, 0.006));
    return blow.mix(front, 0, 0.5);
}

Sound click(double centre, double seconds, Random& random) {
    Sound tick = noise(seconds, random);
    tick.shape(Curve::strike(0.0003, seconds / 6));
    // A q of 6 passes just a narrow band of the noise, so the gain makes up for the level lost.
    return bandpass(std::move(tick), centre, 6).gain(3);
}

Sound whoosh(double seconds, const Curve& centre, double q, Random& random) {
    Sound air = bandpass(noise(seconds, random), centre, q);
    return air.shape(Curve::bell(0, seconds));
}

Sound scrape(double seconds, double centre, double roughness, Random& random) {
    Sound friction = bandpass(noise(seconds, random), centre, 1.2);
    // The level trembles with slow noise; roughness is how deep.
    Sound tremble = lowpass(noise(seconds, random), 40).gain(6);
    for (std::size_t i = 0; i < friction.size(); ++i) {
        // The slow noise swings below zero, so the factor is floored at silence instead of
        // flipping the sign. With roughness 0.8, a tremble of -0.5 gives 0.2 - 0.4 = -0.2, which
        // becomes 0; roughness 0 leaves the friction untouched.
        friction[i] *= static_cast<float>(std::max(0.0, 1 - roughness + roughness * tremble[i]));
    }
    return friction;
}

Sound creak(double seconds, const Curve& pitch, const Curve& pressure, const std::vector<Mode>& body,
            Random& random) {
    Sound pulses(seconds);
    double moment = 0;
    while (moment < seconds) {
        const auto index = Sound::samplesIn(moment);
        // A moment just short of the end may still round to an index past the last sample.
        if (index < pulses.size()) {
            pulses[index] = static_cast<float>(pressure(moment) * random.between(0.6, 1));
        }
        // Stick-slip is never quite regular.
        moment += random.between(0.85, 1.15) / pitch(moment);
    }
    return resonate(pulses, body, seconds);
}

Sound rustle(double seconds, const Curve& density, double brightness, Random& random) {
    const auto grain = [brightness](Random& grainRandom) {
        const double length = grainRandom.between(0.004, 0.02);
        // Brightness scales the corner: 1 removes what lies below about 1500 Hz, 2 below about
        // 3000 Hz.
        Sound piece = highpass(noise(length, grainRandom), 1500 * brightness);
        return piece.shape(Curve::strike(0.0005, length / 5));
    };
    // The constant level of 1 leaves loudness to the random factor scatter() gives each grain.
    // Grains draw from the same random stream as their timing, so changing the draws in one grain
    // alters all that follow.
    return scatter(seconds, density, 1, grain, random);
}

}  // namespace soundgen
