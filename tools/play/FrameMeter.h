// The main thread's work per frame: the processor time the program spends from the end of one frame tick
// to the end of the next (input handling, timers, tweens, sound completions, the frame's events and its
// drawing), without the driver's own work in between, which pauses the meter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runtime {
class Scheduler;
}

namespace play {

class FrameMeter {
public:
    struct Frame {
        double ms = 0;
        // The script line that was being played.
        int line = 0;
    };
    struct Figures {
        std::size_t frames = 0;
        double longestMs = 0;
        int longestLine = 0;
        double percentile99Ms = 0;
        double totalMs = 0;
    };

    // Counts the frames of this scheduler from now on; one scheduler at a time (a restart brings another).
    void attach(runtime::Scheduler& scheduler);
    void detach();

    // The program works between resume and pause; the driver, outside.
    void resume();
    void pause();
    void setLine(int line) { line_ = line; }

    Figures figures() const;
    const std::vector<Frame>& frames() const { return frames_; }
    // The longest frames, longest first.
    std::vector<Frame> longest(std::size_t count) const;

private:
    void endFrame();
    static double threadMs();

    runtime::Scheduler* scheduler_ = nullptr;
    std::uint64_t listener_ = 0;
    bool running_ = false;
    double segmentStart_ = 0;
    double frameWork_ = 0;
    int line_ = 0;
    std::vector<Frame> frames_;
};

}  // namespace play
