// Every step of a walk saved and finished from: the script is played through once, and at every moment a
// player could stop the program -- after each touch, and inside each wait: a step waiting for its sound
// (the game holds its saves), a fade or a rule's sound (the input is locked) -- the game is saved as the
// autosave and the hints icon save it, and the store is copied as it is on the disk then. Every distinct copy is then continued in a fresh program, and the walk finished from there by its
// steps: a save that leaves a game that cannot be finished fails the run.
//
// The finishing runs can be shared out: shard k of n finishes the copies whose number is k modulo n.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "play/Player.h"
#include "play/Script.h"

namespace play {

class Program;

class EveryStep {
public:
    using ProgramMaker = std::function<std::unique_ptr<Program>()>;

    struct Options {
        PlayOptions play;
        int shard = 0;
        int shards = 1;
        // The shortest virtual time between two saves inside one wait.
        double waitMomentMs = 250;
        std::ostream* log = nullptr;
    };

    // A store as it stood on the disk at a moment of the walk.
    struct Save {
        std::vector<std::uint8_t> bytes;
        std::string moment;
    };
    struct Failure {
        std::string moment;
        std::string error;
    };

    EveryStep(const Script& script, ProgramMaker makeProgram, Options options);

    // The walk with its saves; a PlayError when the walk itself fails.
    void record();
    // The finishing runs of this shard; the failures.
    std::vector<Failure> finishAll();
    std::vector<Failure> finish(std::size_t save);

    const std::vector<Save>& saves() const { return saves_; }
    int moments() const { return moments_; }
    int momentsInsideWaits() const { return momentsInsideWaits_; }

private:
    class Recorder;
    void keep(std::vector<std::uint8_t> bytes, const std::string& moment);

    const Script& script_;
    ProgramMaker makeProgram_;
    Options options_;
    std::vector<Save> saves_;
    int moments_ = 0;
    int momentsInsideWaits_ = 0;
};

}  // namespace play
