// Textures of many tiny events at random moments.
#include "Granular.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// The density curve is sampled this finely to find its highest rate.
constexpr double SURVEY_STEP = 0.001;

double highestRate(const Curve& density, double seconds) {
    double highest = 0;
    for (double moment = 0; moment < seconds; moment += SURVEY_STEP) {
        highest = std::max(highest, density(moment));
    }
    return highest;
}

}  // namespace

Sound scatter(double seconds, const Curve& density, const Curve& level, const GrainMaker& grain, Random& random) {
    Sound texture(seconds);
    // Candidates come at the highest rate; each is kept with the share of it that the density has then.
    const double ceiling = highestRate(density, seconds);
    if (ceiling <= 0) {
        return texture;
    }
    double moment = -std::log(1 - random.unit()) / ceiling;
    while (moment < seconds) {
        if (random.unit() * ceiling < density(moment)) {
            const Sound made = grain(random);
            texture.mix(made, moment, level(moment) * random.between(0.3, 1));
        }
        moment += -std::log(1 - random.unit()) / ceiling;
    }
    return texture;
}

}  // namespace soundgen
