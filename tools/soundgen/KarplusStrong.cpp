// Plucked strings and wires.
#include "KarplusStrong.h"

#include <cmath>
#include <vector>

namespace soundgen {

Sound pluck(double frequency, double seconds, double decay, double brightness, Random& random) {
    // The two-point average in the loop delays by half a sample; the rest is split between whole and
    // fractional delay.
    const double period = Sound::RATE / frequency - 0.5;
    const auto whole = static_cast<std::size_t>(period);
    const double fraction = period - static_cast<double>(whole);
    const double loss = std::exp(-1.0 / (decay * frequency));

    std::vector<double> line(whole + 2, 0.0);
    double smoothed = 0;
    for (double& sample : line) {
        smoothed += brightness * (random.signedUnit() - smoothed);
        sample = smoothed;
    }

    Sound sound(seconds);
    std::size_t position = 0;
    double previous = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // Read period samples back, between two stored ones.
        const std::size_t back = (position + line.size() - whole) % line.size();
        const std::size_t furtherBack = (back + line.size() - 1) % line.size();
        const double delayed = (1 - fraction) * line[back] + fraction * line[furtherBack];
        const double output = loss * 0.5 * (delayed + previous);
        previous = delayed;
        line[position] = output;
        position = (position + 1) % line.size();
        sound[i] = static_cast<float>(output);
    }
    return sound;
}

}  // namespace soundgen
