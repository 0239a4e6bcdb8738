// Second-order filters whose frequency may follow a curve: for sweeps, body resonances and tone colour.
#pragma once

#include "Curve.h"
#include "Sound.h"

namespace soundgen {

class Biquad {
public:
    enum class Kind { lowpass, highpass, bandpass };

    Biquad(Kind kind, double q);

    // Filters the sound in place, the corner (or centre) frequency following the curve in hertz.
    void apply(Sound& sound, const Curve& frequency);

private:
    void tune(double frequency);
    float process(float input);

    Kind kind_;
    double q_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double state1_ = 0, state2_ = 0;
};

Sound lowpass(Sound sound, const Curve& frequency, double q = 0.707);
Sound highpass(Sound sound, const Curve& frequency, double q = 0.707);
// Unity gain at the centre; higher q rings longer and narrower.
Sound bandpass(Sound sound, const Curve& frequency, double q);

}  // namespace soundgen
