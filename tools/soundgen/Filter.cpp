// Second-order filters whose frequency may follow a curve.
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

// Coefficients are recomputed this often while a curve moves the frequency.
constexpr std::size_t RETUNE_EVERY = 16;

}  // namespace

// q must be above zero, since tune() divides by it. Until the first tune() the default
// coefficients pass the input through unchanged.
Biquad::Biquad(Kind kind, double q) : kind_(kind), q_(q) {}

void Biquad::tune(double frequency) {
    // The upper limit holds omega at 0.9 pi at most, so its sine, and with it alpha, stays
    // positive. A curve that dips to 0 Hz is treated as 10 Hz.
    const double clamped = std::clamp(frequency, 10.0, 0.45 * Sound::RATE);
    const double omega = 2 * std::numbers::pi * clamped / Sound::RATE;
    const double alpha = std::sin(omega) / (2 * q_);
    const double cosine = std::cos(omega);
    const double a0 = 1 + alpha;
    switch (kind_) {
    case Kind::lowpass:
        b0_ = (1 - cosine) / 2;
        b1_ = 1 - cosine;
        b2_ = b0_;
        break;
    case Kind::highpass:
        b0_ = (1 + cosine) / 2;
        b1_ = -(1 + cosine);
        b2_ = b0_;
        break;
    case Kind::bandpass:
        b0_ = alpha;
        b1_ = 0;
        b2_ = -alpha;
        break;
    }
    // With a0 divided out here, process() needs no division per sample. For the lowpass, b0 + b1 +
    // b2 then equals 1 + a1 + a2, so a steady input keeps its level.
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2 * cosine / a0;
    a2_ = (1 - alpha) / a0;
}

float Biquad::process(float input) {
    const double output = b0_ * input + state1_;
    // Takes the old state2_, so it has to run before the next line overwrites that.
    state1_ = b1_ * input - a1_ * output + state2_;
    state2_ = b2_ * input - a2_ * output;
    return static_cast<float>(output);
}

void Biquad::apply(Sound& sound, const Curve& frequency) {
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // Index 0 retunes too, so the curve sets the coefficients before the first sample is
        // processed. The two states carry over a retune, which keeps the output continuous.
        if (i % RETUNE_EVERY == 0) {
            tune(frequency(static_cast<double>(i) / Sound::RATE));
        }
        sound[i] = process(sound[i]);
    }
}

Sound lowpass(Sound sound, const Curve& frequency, double q) {
    Biquad(Biquad::Kind::lowpass, q).apply(sound, frequency);
    return sound;
}

Sound highpass(Sound sound, const Curve& frequency, double q) {
    Biquad(Biquad::Kind::highpass, q).apply(sound, frequency);
    return sound;
}

Sound bandpass(Sound sound, const Curve& frequency, double q) {
    Biquad(Biquad::Kind::bandpass, q).apply(sound, frequency);
    return sound;
}

}  // namespace soundgen
