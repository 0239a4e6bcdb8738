// Textures of many tiny events at random moments: crackle, fizz, splinters, shards and rustle.
#pragma once

#include <functional>

#include "Curve.h"
#include "Random.h"
#include "Sound.h"

namespace soundgen {

using GrainMaker = std::function<Sound(Random&)>;

// Places grains over the given seconds as a random stream whose rate (grains a second) follows
// density; each grain is scaled by level at its moment and by a random factor in [0.3, 1]. The last
// grains ring on past the given seconds.
Sound scatter(double seconds, const Curve& density, const Curve& level, const GrainMaker& grain, Random& random);

}  // namespace soundgen
