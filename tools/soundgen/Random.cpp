// A seeded random source (splitmix64, whose output the standard library does not vary).
#include "Random.h"

namespace soundgen {

Random::Random(std::uint64_t seed) : state_(seed) {}

Random::Random(std::string_view name) : state_(14695981039346656037ULL) {
    for (char character : name) {
        state_ = (state_ ^ static_cast<unsigned char>(character)) * 1099511628211ULL;
    }
}

std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double Random::unit() {
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

double Random::between(double low, double high) {
    return low + (high - low) * unit();
}

}  // namespace soundgen
