// The figures of a run: frames of the main thread's work, the processor time of the whole process, the
// play's touches and virtual time.
#pragma once

#include <ostream>
#include <string>

#include "play/FrameMeter.h"

namespace play {

class ProcessClock {
public:
    ProcessClock();
    // Processor time of every thread of the process since the clock was made, and the wall time.
    double processorSeconds() const;
    double wallSeconds() const;

private:
    static double processorNow();
    static double wallNow();
    double processorStart_;
    double wallStart_;
};

struct Report {
    static void frames(std::ostream& out, const FrameMeter::Figures& figures, const std::string& file);
    static void time(std::ostream& out, const ProcessClock& clock, double virtualSeconds);
};

}  // namespace play
