// The stuff the lair is made of, and the small gestures on it that many effects share.
#pragma once

#include <vector>

#include "Curve.h"
#include "Random.h"
#include "Resonator.h"
#include "Sound.h"

namespace soundgen {

// Resonances of struck bodies, by their lowest frequency; ring scales every decay.
std::vector<Mode> wood(double fundamental, double ring = 1);
std::vector<Mode> metal(double fundamental, double ring = 1);
std::vector<Mode> glass(double fundamental, double ring = 1);
std::vector<Mode> ceramic(double fundamental, double ring = 1);

// A dull blow: a sine falling to the frequency, with a little noise on its front.
Sound thud(double frequency, double seconds, Random& random);
// A short mechanical tick, ringing at centre hertz.
Sound click(double centre, double seconds, Random& random);
// Air pushed aside: band-passed noise whose centre follows the curve, rising and falling over seconds.
Sound whoosh(double seconds, const Curve& centre, double q, Random& random);
// Friction of a rough surface dragged over another: noise at centre, its level trembling.
Sound scrape(double seconds, double centre, double roughness, Random& random);
// A hinge or a plank under strain: stick-slip pulses at pitch hertz, pressed by pressure, rung through body.
Sound creak(double seconds, const Curve& pitch, const Curve& pressure, const std::vector<Mode>& body,
            Random& random);
// Paper or cloth: soft noise grains, density grains a second.
Sound rustle(double seconds, const Curve& density, double brightness, Random& random);

}  // namespace soundgen
