/*
 * Moves a playhead over a timeline and runs the scripts of the frames it reaches. Ticks and go-to
 * calls both end in enterFrame, which applies the timeline before running scripts, so that scripts
 * find the new frame in place.
 */
#include "runtime/display/MovieClip.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Stage.h"

namespace runtime {

MovieClip::MovieClip(std::shared_ptr<Timeline> timeline) : frameRate_(Stage::FRAME_RATE) {
    setTimeline(std::move(timeline));
}

void MovieClip::setTimeline(std::shared_ptr<Timeline> timeline) {
    timeline_ = std::move(timeline);
    // Set directly rather than through enterFrame, so changing the timeline runs no scripts.
    currentFrame_ = 1;
    if (timeline_) timeline_->applyFrame(*this, 1);
}

int MovieClip::totalFrames() const { return timeline_ ? std::max(1, timeline_->totalFrames()) : 1; }

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    tickCredit_ = 0;
    enterFrame(std::clamp(frame, 1, totalFrames()));
}

void MovieClip::gotoAndPlay(int frame) {
    playing_ = true;
    tickCredit_ = 0;
    enterFrame(std::clamp(frame, 1, totalFrames()));
}

void MovieClip::nextFrame() {
    playing_ = false;
    enterFrame(std::min(currentFrame_ + 1, totalFrames()));
}

void MovieClip::prevFrame() {
    playing_ = false;
    enterFrame(std::max(currentFrame_ - 1, 1));
}

void MovieClip::addFrameScript(int frame, FrameScript script) {
    if (script) scripts_[frame].push_back(std::move(script));
}

void MovieClip::setFrameRate(double framesPerSecond) {
    // NaN is caught first because clamp would let it through.
    frameRate_ = std::isnan(framesPerSecond) ? Stage::FRAME_RATE : std::clamp(framesPerSecond, 1.0, Stage::FRAME_RATE);
}

void MovieClip::setSoundVolume(double volume) { soundVolume_ = std::clamp(volume, 0.0, 1.0); }

// A clip with one frame, or a stopped one, still needs a tick while its first scripts are pending.
bool MovieClip::takesFrameTicks() const { return firstScriptsPending_ || (playing_ && totalFrames() > 1); }

void MovieClip::advanceFrame() {
    if (firstScriptsPending_) {
        firstScriptsPending_ = false;
        runScripts();
    }
    if (!playing_ || totalFrames() <= 1) return;
    // At half the stage's rate the credit fills on every second tick; what is left over carries
    // on, which keeps uneven rates right on average.
    tickCredit_ += frameRate_;
    if (tickCredit_ < Stage::FRAME_RATE) return;
    tickCredit_ -= Stage::FRAME_RATE;
    enterFrame(currentFrame_ == totalFrames() ? 1 : currentFrame_ + 1);
}

void MovieClip::enterFrame(int frame) {
    if (frame == currentFrame_) return;
    currentFrame_ = frame;
    // Leaving frame 1 before the first tick drops its pending scripts.
    firstScriptsPending_ = false;
    ++entries_;
    if (timeline_) timeline_->applyFrame(*this, frame);
    runScripts();
}

void MovieClip::runScripts() {
    auto found = scripts_.find(currentFrame_);
    if (found == scripts_.end()) return;
    // Runs a copy, since a script may add others to this frame and so move the vector's elements.
    const auto scripts = found->second;
    // Counting entries also catches a script that leaves this frame and comes back to it.
    const std::uint64_t entry = entries_;
    for (const auto& script : scripts) {
        script();
        // A script that went to another frame ends this frame's turn.
        if (entries_ != entry) return;
    }
}

}  // namespace runtime
