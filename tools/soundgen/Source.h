// The raw sources every recipe starts from: tones, frequency-modulated tones and noise.
#pragma once

#include "Curve.h"
#include "Random.h"
#include "Sound.h"

namespace soundgen {

enum class Waveform { sine, triangle, saw, square };

// A tone that follows the frequency curve (in hertz); saw and square are band-limited.
Sound tone(Waveform waveform, const Curve& frequency, double seconds);
// A sine carrier whose phase a sine at ratio times its frequency modulates, by index radians.
Sound frequencyModulated(const Curve& carrier, double ratio, const Curve& index, double seconds);
// White noise in [-1, 1).
Sound noise(double seconds, Random& random);

}  // namespace soundgen
