// A seeded random source whose numbers are the same on every machine, so the sounds come out the same.
#pragma once

#include <cstdint>
#include <string_view>

namespace soundgen {

class Random {
public:
    explicit Random(std::uint64_t seed);
    // A seed taken from a name, so that each sound has its own fixed sequence.
    explicit Random(std::string_view name);

    // Uniform in [0, 1).
    double unit();
    // Uniform in [low, high).
    double between(double low, double high);
    // Uniform in [-1, 1).
    double signedUnit() { return between(-1, 1); }

private:
    std::uint64_t next();

    std::uint64_t state_;
};

}  // namespace soundgen
