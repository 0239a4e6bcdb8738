// Struck bodies: a bank of decaying resonances rung by an excitation.
#include "Resonator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Curve.h"
#include "Source.h"

namespace soundgen {

namespace {

// Builds struck sounds by feeding a short excitation through two-pole filters, one per mode, and
// summing their outputs. knock makes a fading noise click and passes it to resonate, which lets
// ringMode add each mode into one shared buffer. Modes at or above 0.45 of the sample rate, 19845
// Hz, are left out, so a body tuned upwards can lose its highest modes.
constexpr double NYQUIST_MARGIN = 0.45 * Sound::RATE;

// Adds one two-pole resonance; the input gain makes an impulse ring at the mode's gain.
void ringMode(const Sound& excitation, const Mode& mode, Sound& into) {
    if (mode.frequency >= NYQUIST_MARGIN) {
        return;
    }
    const double omega = 2 * std::numbers::pi * mode.frequency / Sound::RATE;
    // The pole radius is the loss per sample: with a decay of 0.5 s, 22050 samples multiply to
    // 1/e.
    const double radius = std::exp(-1.0 / (mode.decay * Sound::RATE));
    const double feedback1 = 2 * radius * std::cos(omega);
    const double feedback2 = -radius * radius;
    // An impulse through these poles rings as sin((n + 1) * omega) / sin(omega) times the decay,
    // so this factor cancels the division.
    const double input = mode.gain * std::sin(omega);
    double previous1 = 0;
    double previous2 = 0;
    for (std::size_t i = 0; i < into.size(); ++i) {
        const double drive = i < excitation.size() ? excitation[i] : 0.0;
        const double output = input * drive + feedback1 * previous1 + feedback2 * previous2;
        previous2 = previous1;
        previous1 = output;
        into[i] += static_cast<float>(output);
    }
}

}  // namespace

Sound resonate(const Sound& excitation, const std::vector<Mode>& modes, double seconds) {
    Sound rung(seconds);
    for (const Mode& mode : modes) {
        ringMode(excitation, mode, rung);
    }
    return rung;
}

Sound knock(const std::vector<Mode>& modes, double strikeSeconds, Random& random) {
    double longest = 0;
    for (const Mode& mode : modes) {
        longest = std::max(longest, mode.decay);
    }
    Sound click = noise(strikeSeconds, random);
    click.shape(Curve::line({{0, 1}, {strikeSeconds, 0}}));
    // After seven decay times the slowest mode is down to e^-7, about 0.0009 of its start.
    return resonate(click, modes, strikeSeconds + 7 * longest);
}

std::vector<Mode> tuned(std::vector<Mode> modes, double factor) {
    for (Mode& mode : modes) {
        mode.frequency *= factor;
    }
    return modes;
}

}  // namespace soundgen
