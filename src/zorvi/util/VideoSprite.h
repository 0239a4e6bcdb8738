// A video held in memory as bytes (Ogg Theora), shown at a given size, announcing "complete" when a
// playback has run out.
//
// Frames are decoded one per tick of a timer at the video's frame rate, so that no frame of the game
// waits for more than one. The scheduler current at play must outlive the sprite's playback.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/ByteArray.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/time/Scheduler.h"

namespace runtime {
class TheoraDecoder;
}  // namespace runtime

namespace zorvi::util {

class VideoSprite : public runtime::Sprite {
public:
    static inline const std::string COMPLETE = "complete";

    // Reads the video's headers at once: a runtime::FormatError when the bytes hold no video. The
    // video's pictures are stretched to width x height, black until the first frame.
    VideoSprite(runtime::ByteArrayPtr data, double width, double height);
    ~VideoSprite() override;

    // Plays the bytes from their beginning, also after an earlier play; "complete" follows once.
    void play();
    // Holds the current frame; resume goes on from it. Neither changes whether "complete" is due.
    void pause();
    void resume();

    std::string className() const override { return "VideoSprite"; }

private:
    // Shows the next frame; false once the stream has run empty, after "complete" (the first time).
    bool showNextFrame();
    void startTicks();
    void stopTicks();

    runtime::ByteArrayPtr data_;
    double frameInterval_;
    runtime::BitmapDataPtr picture_;
    runtime::BitmapPtr video_;
    std::unique_ptr<runtime::TheoraDecoder> stream_;
    bool playing_ = false;
    bool paused_ = false;
    runtime::Scheduler* scheduler_ = nullptr;
    runtime::TimerId ticks_;
};

using VideoSpritePtr = std::shared_ptr<VideoSprite>;

}  // namespace zorvi::util
