// A sprite with a timeline: numbered frames (from 1), a playhead moved on by frame ticks while playing,
// looping at the end, and scripts that run each time their frame is entered. A clip plays at the stage's
// frame rate, or at a slower one of its own.
//
// A new clip is on frame 1 and playing; the scripts of frame 1 run at the first frame tick, before the
// playhead moves on, so that a script added after construction still runs. Frames entered through a
// go-to run their scripts at once; going to the frame the clip is on enters nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/display/Timeline.h"

namespace runtime {

class MovieClip : public Sprite {
public:
    using FrameScript = std::function<void()>;

    // Without a timeline the clip has one frame.
    explicit MovieClip(std::shared_ptr<Timeline> timeline = nullptr);

    // Applies frame 1 of the new timeline.
    void setTimeline(std::shared_ptr<Timeline> timeline);
    const std::shared_ptr<Timeline>& timeline() const { return timeline_; }

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    bool isPlaying() const { return playing_; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // Frames outside 1 to totalFrames go to the nearest end.
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    // One frame on or back, then stopped; nothing at the ends.
    void nextFrame();
    void prevFrame();

    // Frames a second while playing, from 1 to the stage's rate (the default); values outside go to the
    // nearest end. A slower clip moves on at only some of the stage's ticks.
    double frameRate() const { return frameRate_; }
    void setFrameRate(double framesPerSecond);

    // Scripts of one frame run in the order added.
    void addFrameScript(int frame, FrameScript script);

    // The volume of the sounds the clip plays, 0 to 1.
    double soundVolume() const { return soundVolume_; }
    void setSoundVolume(double volume);

    std::string className() const override { return "MovieClip"; }

    RUNTIME_DISPLAY_PROPERTIES(MovieClip, Sprite, RUNTIME_READ_ONLY_PROPERTY(currentFrame))

protected:
    bool takesFrameTicks() const override;
    void advanceFrame() override;

private:
    void enterFrame(int frame);
    void runScripts();

    std::shared_ptr<Timeline> timeline_;
    int currentFrame_ = 1;
    bool playing_ = true;
    bool firstScriptsPending_ = true;
    double frameRate_;
    // The stage's ticks earned towards the next frame, in frames a second: one frame per stage rate.
    double tickCredit_ = 0;
    std::uint64_t entries_ = 0;
    double soundVolume_ = 1;
    std::map<int, std::vector<FrameScript>> scripts_;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace runtime
