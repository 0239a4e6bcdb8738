// A room around a sound.
#include "Reverb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

namespace {

// Mutually prime delays (samples at 44100 Hz for size 1), so that the echoes do not line up.
constexpr std::array<int, 8> COMB_DELAYS = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> ALL_PASS_DELAYS = {556, 441, 341, 225};
constexpr double ALL_PASS_FEEDBACK = 0.5;
// Eight combs add up and each feeds itself, so the input is scaled down: at feedback 0.8 a steady
// input of 1 settles at 0.05 / (1 - 0.8) = 0.25 per comb, 2 in sum.
constexpr double INPUT_LEVEL = 0.05;

std::vector<double> lineOf(int delay, double size) {
    // At least one sample is kept even for a tiny size, because process indexes the line and takes
    // its position modulo its length.
    return std::vector<double>(static_cast<std::size_t>(std::max(1.0, std::round(delay * size))), 0.0);
}

}  // namespace

Reverb::Reverb(double size, double feedback, double damping) : feedback_(feedback), damping_(damping) {
    for (int delay : COMB_DELAYS) {
        combs_.push_back({lineOf(delay, size)});
    }
    for (int delay : ALL_PASS_DELAYS) {
        allPasses_.push_back({lineOf(delay, size)});
    }
}

// Advances the room by one sample. Each line is a ring buffer whose slot is read before it is
// overwritten, so a value returns after the line's full length. At size 1 the first echo comes
// 1116 samples, about 25 ms, after the input.
double Reverb::process(double input) {
    double sum = 0;
    for (Comb& comb : combs_) {
        const double delayed = comb.line[comb.position];
        // A one-pole low-pass inside the loop: a steady value passes unchanged while fast changes
        // shrink on each trip round.
        comb.filtered = delayed * (1 - damping_) + comb.filtered * damping_;
        comb.line[comb.position] = input * INPUT_LEVEL + comb.filtered * feedback_;
        comb.position = (comb.position + 1) % comb.line.size();
        sum += delayed;
    }
    for (AllPass& allPass : allPasses_) {
        const double delayed = allPass.line[allPass.position];
        allPass.line[allPass.position] = sum + delayed * ALL_PASS_FEEDBACK;
        allPass.position = (allPass.position + 1) % allPass.line.size();
        sum = delayed - sum;
    }
    return sum;
}

// The lines keep their contents between calls, so a second sound sent through the same object
// starts in the first one's tail.
Sound Reverb::apply(const Sound& dry, double wet, double tailSeconds) {
    Sound result = dry;
    result.resize(dry.seconds() + tailSeconds);
    for (std::size_t i = 0; i < result.size(); ++i) {
        const double input = i < dry.size() ? dry[i] : 0.0;
        result[i] = static_cast<float>(input + wet * process(input));
    }
    return result;
}

Sound Reverb::applyAround(const Sound& loop, double wet) {
    // A first pass fills the room with the loop's end; the second pass is what a repeat sounds like.
    for (std::size_t i = 0; i < loop.size(); ++i) {
        process(loop[i]);
    }
    Sound result = loop;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        result[i] = static_cast<float>(loop[i] + wet * process(loop[i]));
    }
    return result;
}

}  // namespace soundgen
