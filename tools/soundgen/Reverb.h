// A room around a sound: parallel damped combs into series all-passes.
#pragma once

#include <vector>

#include "Sound.h"

namespace soundgen {

class Reverb {
public:
    // size scales the delays (1 is a mid-sized room); feedback in (0, 1) sets how long the tail rings;
    // damping in [0, 1) how fast its treble fades.
    Reverb(double size, double feedback, double damping);

    // The dry sound with the room's answer at wet level, lengthened by tailSeconds.
    Sound apply(const Sound& dry, double wet, double tailSeconds);
    // The same for a loop: the tail of the end rings on into the start, as when the loop repeats.
    Sound applyAround(const Sound& loop, double wet);

private:
    struct Comb {
        std::vector<double> line;
        std::size_t position = 0;
        double filtered = 0;
    };
    struct AllPass {
        std::vector<double> line;
        std::size_t position = 0;
    };

    double process(double input);

    double feedback_;
    double damping_;
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
};

}  // namespace soundgen
