// Plucked strings and wires: a noise burst circulating in a tuned, slowly damped delay line.
#pragma once

#include "Random.h"
#include "Sound.h"

namespace soundgen {

// decay: seconds for the note to fall to 1/e; brightness in (0, 1]: how much of the burst's treble is kept.
Sound pluck(double frequency, double seconds, double decay, double brightness, Random& random);

}  // namespace soundgen
