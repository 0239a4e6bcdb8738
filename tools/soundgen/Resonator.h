// Struck bodies: a bank of decaying resonances rung by an excitation (wood, metal, glass, ceramic).
#pragma once

#include <vector>

#include "Random.h"
#include "Sound.h"

namespace soundgen {

struct Mode {
    double frequency;  // hertz
    double decay;      // seconds for the ring to fall to 1/e
    double gain = 1;
};

// Rings every mode on the excitation, for the given length.
Sound resonate(const Sound& excitation, const std::vector<Mode>& modes, double seconds);
// A strike of the body: a noise click of the given length (shorter is harder) rung through the modes,
// long enough for the slowest mode to die away.
Sound knock(const std::vector<Mode>& modes, double strikeSeconds, Random& random);
// The same body with every frequency multiplied (a smaller or larger piece of the same stuff).
std::vector<Mode> tuned(std::vector<Mode> modes, double factor);

}  // namespace soundgen
