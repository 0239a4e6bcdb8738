/*
 * Runs a stage on virtual time and renders it on each frame tick, with touches and gestures
 * injected straight into the stage's input.
 */
#include "runtime/host/HeadlessHost.h"

#include "runtime/display/TransformGestureEvent.h"
#include "runtime/sound/TimedSoundBackend.h"

namespace runtime {

HeadlessHost::HeadlessHost(int width, int height)
    : stage_(std::make_shared<Stage>(width, height)),
      device_({width, height, 96}),
      soundPlayer_(std::make_unique<TimedSoundBackend>(time_.scheduler())) {
    time_.scheduler().makeCurrent();
    // The stage ticks before the drawing, so a frame shows what its own tick changed.
    frameListener_ = time_.scheduler().addFrameListener([this] {
        stage_->frameTick();
        renderer_.render(*stage_);
    });
}

// The listener holds this, so it must be gone before the members are destroyed.
HeadlessHost::~HeadlessHost() { time_.scheduler().removeFrameListener(frameListener_); }

void HeadlessHost::tap(double x, double y) {
    pointerMove(x, y);
    pointerDown(x, y);
    pointerUp(x, y);
}

void HeadlessHost::pinch(double x, double y, double scale) {
    StageInput& input = stage_->input();
    input.gestureZoom({x, y}, TransformGestureEvent::PHASE_BEGIN, scale, scale);
    input.gestureZoom({x, y}, TransformGestureEvent::PHASE_END, 1, 1);
}

void HeadlessHost::pan(double x, double y, double offsetX, double offsetY) {
    StageInput& input = stage_->input();
    input.gesturePan({x, y}, TransformGestureEvent::PHASE_BEGIN, offsetX, offsetY);
    // The end phase carries no offset, because the begin phase has already moved by all of it.
    input.gesturePan({x + offsetX, y + offsetY}, TransformGestureEvent::PHASE_END, 0, 0);
}

const Renderer& HeadlessHost::frame() {
    renderer_.render(*stage_);
    return renderer_;
}

}  // namespace runtime
