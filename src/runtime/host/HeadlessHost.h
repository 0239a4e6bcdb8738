// The program's platform without a window: a stage of a given size, virtual time, the renderer drawing
// on frame ticks, input injected at stage coordinates and the frame's pixels for tests and tools.
//
// The host installs its scheduler as the current one for as long as it lives, and the device services a
// game needs: a picture warm-up paced in frame ticks, device facts (the stage's size as the screen), the
// native application, a sound player whose playbacks last their sounds' length on the virtual clock, a
// system browser that records, web views fetched but never drawn, and the house adverts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/ads/AdvertService.h"
#include "runtime/device/HeadlessDeviceFacts.h"
#include "runtime/device/NativeApplication.h"
#include "runtime/device/RecordingSystemBrowser.h"
#include "runtime/display/Point.h"
#include "runtime/display/Stage.h"
#include "runtime/movie/PictureWarmUp.h"
#include "runtime/render/Renderer.h"
#include "runtime/sound/SoundPlayer.h"
#include "runtime/time/VirtualTime.h"
#include "runtime/web/HeadlessWebViewService.h"

namespace runtime {

class HeadlessHost {
public:
    // The ticks after which what the picture warm-up was asked for reaches the cache: about the time its
    // worker takes here for a whole scene at 1280 x 800, well within a scene change's fade-out.
    static constexpr int WARM_UP_HAND_OVER_TICKS = 3;

    HeadlessHost(int width, int height);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    VirtualTime& time() { return time_; }
    HeadlessDeviceFacts& device() { return device_; }
    NativeApplication& application() { return application_; }
    SoundPlayer& soundPlayer() { return soundPlayer_; }
    RecordingSystemBrowser& browser() { return browser_; }
    HeadlessWebViewService& webViews() { return webViews_; }
    AdvertService& adverts() { return adverts_; }
    Renderer& renderer() { return renderer_; }
    PictureWarmUp& pictureWarmUp() { return warmUp_; }

    // Moves time on, running every timer and frame tick (and drawing) on the way.
    void advance(double ms) { time_.advance(ms); }
    // Runs what is due now without moving time.
    void settle() { time_.settle(); }

    void pointerMove(double x, double y) { stage_->input().pointerMove({x, y}); }
    void pointerDown(double x, double y) { stage_->input().pointerDown({x, y}); }
    void pointerUp(double x, double y) { stage_->input().pointerUp({x, y}); }
    // A touch: move there, press and release.
    void tap(double x, double y);
    void pointerLeave() { stage_->input().pointerLeave(); }
    void keyDown(std::uint32_t keyCode) { stage_->input().keyDown(keyCode); }
    void keyUp(std::uint32_t keyCode) { stage_->input().keyUp(keyCode); }
    // A whole pinch about the point: a begin phase that scales by scale, then the end.
    void pinch(double x, double y, double scale);
    // A whole pan from the point: a begin phase that moves by the offset, then the end.
    void pan(double x, double y, double offsetX, double offsetY);

    // The current frame, drawn first when something changed since the last tick.
    const Renderer& frame();
    // Unpremultiplied ARGB of one pixel of the current frame.
    std::uint32_t pixel(int x, int y) { return frame().pixel(x, y); }
    void screenshot(const std::string& path) { frame().writePng(path); }

private:
    VirtualTime time_;
    StagePtr stage_;
    Renderer renderer_;
    // Its hand-overs come before the drawing on each tick: its frame listener is added first.
    PictureWarmUp warmUp_{renderer_.rasterCache(), time_.scheduler(), WARM_UP_HAND_OVER_TICKS};
    HeadlessDeviceFacts device_;
    NativeApplication application_;
    SoundPlayer soundPlayer_;
    RecordingSystemBrowser browser_;
    HeadlessWebViewService webViews_{time_.scheduler()};
    AdvertService adverts_{*stage_, time_.scheduler()};
    FrameListenerId frameListener_;
};

}  // namespace runtime
