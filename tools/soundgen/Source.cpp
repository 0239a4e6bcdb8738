// The raw sources: tones, frequency-modulated tones and noise.
#include "Source.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

// Generates raw samples one at a time from phases counted in cycles, each advanced by frequency /
// RATE per sample and wrapped at 1. Because the phase accumulates, a changing frequency curve
// bends the pitch without a jump in the wave. tone picks its shape through waveAt,
// frequencyModulated runs two phases side by side, and noise draws from the caller's random source
// instead.
constexpr double TAU = 2 * std::numbers::pi;

// The polynomial correction that rounds off a step at phase 0 (phase and step in cycles).
double stepCorrection(double phase, double step) {
    // Just after the wrap the correction climbs from -1 to 0, and just before it from 0 to 1, so
    // the saw passes through 0 there instead of jumping. At step 0 neither branch is taken, which
    // avoids the division.
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1;
    }
    if (phase > 1 - step) {
        const double x = (phase - 1) / step;
        return x * x + x + x + 1;
    }
    return 0;
}

double saw(double phase, double step) {
    return 2 * phase - 1 - stepCorrection(phase, step);
}

double waveAt(Waveform waveform, double phase, double step) {
    switch (waveform) {
    case Waveform::sine:
        return std::sin(TAU * phase);
    case Waveform::triangle:
        return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Waveform::saw:
        return saw(phase, step);
    case Waveform::square:
        // Two saws half a cycle apart cancel their slopes and leave -1 in the first half and 1 in
        // the second: at phase 0.25, -0.5 - 0.5 = -1.
        return saw(phase, step) - saw(std::fmod(phase + 0.5, 1.0), step);
    }
    return 0;
}

}  // namespace

Sound tone(Waveform waveform, const Curve& frequency, double seconds) {
    Sound sound(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // Capped at half a cycle per sample, 22050 Hz, which also keeps the two correction ranges
        // from overlapping.
        const double step = std::min(frequency(static_cast<double>(i) / Sound::RATE) / Sound::RATE, 0.5);
        sound[i] = static_cast<float>(waveAt(waveform, phase, step));
        phase = std::fmod(phase + step, 1.0);
    }
    return sound;
}

Sound frequencyModulated(const Curve& carrier, double ratio, const Curve& index, double seconds) {
    Sound sound(seconds);
    double carrierPhase = 0;
    double modulatorPhase = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / Sound::RATE;
        const double step = carrier(t) / Sound::RATE;
        sound[i] = static_cast<float>(std::sin(TAU * carrierPhase + index(t) * std::sin(TAU * modulatorPhase)));
        carrierPhase = std::fmod(carrierPhase + step, 1.0);
        // Wrapped apart from the carrier, so a ratio that is not whole stays continuous.
        modulatorPhase = std::fmod(modulatorPhase + step * ratio, 1.0);
    }
    return sound;
}

Sound noise(double seconds, Random& random) {
    Sound sound(seconds);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // One draw per sample, so a changed length shifts what later users of the same source
        // receive.
        sound[i] = static_cast<float>(random.signedUnit());
    }
    return sound;
}

}  // namespace soundgen
