// The figures of a run: frames of the main thread's work, the processor time of the whole process, the
// play's touches and virtual time.
#pragma once

#include <ostream>
#include <string>

#include "play/FrameMeter.h"
#include "play/Script.h"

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
    // The figures, then the longest frames with the script line each was played for.
    static void frames(std::ostream& out, const FrameMeter& meter, const Script& script, std::size_t longest);
    // The virtual time is left out when it is 0.
    static void time(std::ostream& out, const ProcessClock& clock, double virtualSeconds);
    // How many lines the debug trace wrote, and each distinct line once, with its count.
    static void trace(std::ostream& out, const std::vector<std::string>& lines, bool each);
};

}  // namespace play
