// The program's platform on a desktop: an SDL window showing the stage, real time, sound, downloads and
// device services, with mouse, touch, gestures, keys and focus turned into the stage's input.
//
// The window's size is the stage's size and the device's screen. Frames are drawn only when the stage
// changed, and between due moments the loop sleeps in SDL until the scheduler's next due time (or
// input), so an idle game costs almost nothing.
// The host installs its services (scheduler, picture warm-up, sound player, downloads, application,
// device facts, web views, adverts) for as long as it lives; only one lives at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ads/AdvertService.h"
#include "runtime/device/DesktopDeviceFacts.h"
#include "runtime/device/DesktopSystemBrowser.h"
#include "runtime/device/NativeApplication.h"
#include "runtime/display/Stage.h"
#include "runtime/host/DesktopOptions.h"
#include "runtime/host/DesktopTouchInput.h"
#include "runtime/movie/PictureWarmUp.h"
#include "runtime/net/DownloadService.h"
#include "runtime/render/Renderer.h"
#include "runtime/sound/SoundPlayer.h"
#include "runtime/time/RealClock.h"
#include "runtime/time/Scheduler.h"
#include "runtime/web/DesktopWebViewService.h"

namespace runtime {

class DesktopHost {
public:
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 800;
    // Used when the display does not tell its density.
    static constexpr double DEFAULT_DOTS_PER_INCH = 96;

    // Waits for input at most timeoutMs; true when an SDL event arrived, written to sdlEvent.
    using EventWait = std::function<bool(void* sdlEvent, int timeoutMs)>;

    // A StateError when no window can be opened, also when there is no display to show one on.
    explicit DesktopHost(const DesktopOptions& options = {}, const std::string& title = "Tarnhollow");
    // A host whose loop runs on another clock and waits with another wait: for tests of what the loop
    // asks for, on a virtual clock that the wait moves.
    DesktopHost(const DesktopOptions& options, const std::string& title, Clock& clock, EventWait wait);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    Scheduler& scheduler() { return scheduler_; }
    NativeApplication& application() { return application_; }
    DeviceFacts& device() { return device_; }

    // Runs the main loop until the window is closed or quit() is called.
    void run();
    void quit() { running_ = false; }
    // One turn of the loop: waits at most maxWaitMs for input (less when something is due), handles
    // every waiting event and runs what is due.
    void runOnce(double maxWaitMs);

    // What the window shows now, as opaque ARGB, row by row.
    std::vector<std::uint32_t> windowPixels() const;
    int windowWidth() const { return stage_->stageWidth(); }
    int windowHeight() const { return stage_->stageHeight(); }
    std::uint32_t windowId() const;
    // Frames drawn so far; one only when the stage changed.
    std::uint64_t framesDrawn() const { return renderer_.frameCount(); }

private:
    struct Window;
    void handle(const void* sdlEvent);
    void handleWindowEvent(const void* sdlEvent);
    void apply(const std::vector<TouchAction>& actions);
    void pointerMoved(double x, double y);
    void updateCursor();
    void resized(int width, int height);
    // Shows the frame in the window: only the changed region when given and the window still holds the
    // frame before.
    void present(const Region* changed = nullptr);

    RealClock realClock_;
    Clock& clock_;
    EventWait waitForEvent_;
    Scheduler scheduler_{clock_};
    std::unique_ptr<Window> window_;
    StagePtr stage_;
    Renderer renderer_;
    PictureWarmUp warmUp_{renderer_.rasterCache(), scheduler_};
    SoundPlayer soundPlayer_;
    DownloadService downloads_{scheduler_};
    NativeApplication application_;
    DesktopDeviceFacts device_;
    DesktopSystemBrowser browser_;
    DesktopWebViewService webViews_{scheduler_, windowId()};
    AdvertService adverts_{*stage_, scheduler_};
    DesktopTouchInput touch_;
    FrameListenerId frameListener_;
    bool handCursor_ = false;
    bool running_ = false;
    // The window surface the last frame went to; SDL makes a new one when the window changes.
    const void* shownOn_ = nullptr;
};

}  // namespace runtime
