/*
 * Adds up the processor time between resume and pause and closes one entry at each frame tick of
 * the attached scheduler. Time spent while paused is left out, and work done over several segments
 * within a frame is summed. The figures are worked out from the stored frames on request.
 */
#include "play/FrameMeter.h"

#include <time.h>

#include <algorithm>
#include <cmath>

#include "runtime/time/Scheduler.h"

namespace play {

void FrameMeter::attach(runtime::Scheduler& scheduler) {
    // Drops the earlier listener first, so a frame is never counted twice; the frames already
    // recorded stay.
    detach();
    scheduler_ = &scheduler;
    listener_ = scheduler.addFrameListener([this] { endFrame(); }).id;
    frameWork_ = 0;
}

void FrameMeter::detach() {
    if (scheduler_ != nullptr) scheduler_->removeFrameListener(runtime::FrameListenerId{listener_});
    scheduler_ = nullptr;
}

void FrameMeter::resume() {
    // A second resume must not move the segment's start, or the work done since the first would be
    // lost.
    if (running_) return;
    running_ = true;
    segmentStart_ = threadMs();
}

void FrameMeter::pause() {
    if (!running_) return;
    running_ = false;
    frameWork_ += threadMs() - segmentStart_;
}

void FrameMeter::endFrame() {
    // Frame listeners run in the order added: this one after the host's drawing of the same tick.
    const double now = threadMs();
    // Splits a running segment at the tick: resumed at 10 and ticked at 14, it gives this frame 4
    // ms and the next starts from 14.
    if (running_) {
        frameWork_ += now - segmentStart_;
        segmentStart_ = now;
    }
    frames_.push_back({frameWork_, line_});
    frameWork_ = 0;
}

FrameMeter::Figures FrameMeter::figures() const {
    Figures figures;
    figures.frames = frames_.size();
    if (frames_.empty()) return figures;
    std::vector<double> sorted;
    sorted.reserve(frames_.size());
    for (const Frame& frame : frames_) {
        sorted.push_back(frame.ms);
        figures.totalMs += frame.ms;
        if (frame.ms > figures.longestMs) {
            figures.longestMs = frame.ms;
            figures.longestLine = frame.line;
        }
    }
    std::sort(sorted.begin(), sorted.end());
    // The nearest-rank percentile: 99 % of the frames take no longer.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
    // Ranks count from 1: for 150 frames, 0.99 * 150 = 148.5 rounds up to 149, which is index 148.
    figures.percentile99Ms = sorted[std::max<std::size_t>(rank, 1) - 1];
    return figures;
}

std::vector<FrameMeter::Frame> FrameMeter::longest(std::size_t count) const {
    std::vector<Frame> sorted = frames_;
    const auto shown = std::min(count, sorted.size());
    std::partial_sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(shown), sorted.end(),
                      [](const Frame& one, const Frame& other) { return one.ms > other.ms; });
    sorted.resize(shown);
    return sorted;
}

double FrameMeter::threadMs() {
    timespec now{};
    // Counts only the calling thread's processor time, so sleeping adds nothing and all calls must
    // come from the same thread.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

}  // namespace play
