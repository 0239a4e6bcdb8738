#include "zorvi/util/VideoSprite.h"

#include <utility>

#include "runtime/core/Event.h"
#include "runtime/video/TheoraDecoder.h"

namespace zorvi::util {

VideoSprite::VideoSprite(runtime::ByteArrayPtr data, double width, double height) : data_(std::move(data)) {
    const runtime::TheoraDecoder headers(*data_);
    frameInterval_ = 1000 / headers.framesPerSecond();
    picture_ = std::make_shared<runtime::BitmapData>(headers.width(), headers.height(), false, 0xFF000000);
    video_ = addChild(std::make_shared<runtime::Bitmap>(picture_, true));
    video_->setScaleX(width / headers.width());
    video_->setScaleY(height / headers.height());
}

VideoSprite::~VideoSprite() { stopTicks(); }

void VideoSprite::play() {
    stopTicks();
    playing_ = true;
    paused_ = false;
    stream_ = std::make_unique<runtime::TheoraDecoder>(*data_);
    // A video that runs dry at once has completed by now, and a listener may have let go of the sprite or
    // played it again: nothing of it is touched after that.
    if (showNextFrame()) startTicks();
}

void VideoSprite::pause() {
    if (paused_ || !stream_) return;
    paused_ = true;
    stopTicks();
}

void VideoSprite::resume() {
    if (!paused_) return;
    paused_ = false;
    if (stream_) startTicks();
}

bool VideoSprite::showNextFrame() {
    if (stream_->decodeFrame(*picture_)) return true;
    // The stream has run empty.
    stopTicks();
    stream_.reset();
    if (std::exchange(playing_, false)) {
        runtime::Event complete(COMPLETE);
        dispatchEvent(complete);
    }
    return false;
}

void VideoSprite::startTicks() {
    scheduler_ = &runtime::Scheduler::current();
    // A listener of "complete" may let go of the sprite: the tick holds it while it runs.
    ticks_ = scheduler_->every(frameInterval_, [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<VideoSprite>(weak.lock())) self->showNextFrame();
    });
}

void VideoSprite::stopTicks() {
    if (ticks_) scheduler_->cancel(std::exchange(ticks_, runtime::TimerId{}));
}

}  // namespace zorvi::util
