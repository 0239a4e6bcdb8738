/*
 * Runs the game in an SDL window. run repeats runOnce, which waits for an SDL event or the
 * scheduler's next due time, handles the events and then runs what is due. Mouse and key input
 * goes straight to the stage's StageInput, while fingers pass through touch_, whose actions apply
 * plays out. The frame listener added in the constructor ticks the stage, renders it and copies
 * what changed to the window through present. A resize redraws and presents at once, without
 * waiting for the next frame.
 */
#include "runtime/host/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/core/Errors.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/TransformGestureEvent.h"
#include "runtime/host/DesktopKeyCodes.h"
#include "runtime/sound/MixerSoundBackend.h"

namespace runtime {

namespace {

// Hands out references to static strings, so the result stays valid after the call.
const std::string& phaseName(TouchAction::Phase phase) {
    switch (phase) {
        case TouchAction::Phase::Begin:
            return TransformGestureEvent::PHASE_BEGIN;
        case TouchAction::Phase::End:
            return TransformGestureEvent::PHASE_END;
        case TouchAction::Phase::Update:
            break;
    }
    return TransformGestureEvent::PHASE_UPDATE;
}

void switchScreenSaver(bool keepAwake) {
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

// Wayland's library complains on stderr when it has no socket to look for; it cannot connect then anyway.
bool waylandCanConnect() {
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    // One of the three is enough: a socket already open, a display given as an absolute path,
    // which needs no runtime folder, or a runtime folder to look in.
    return std::getenv("WAYLAND_SOCKET") != nullptr || (display != nullptr && display[0] == '/') ||
           (runtimeFolder != nullptr && runtimeFolder[0] != '\0');
}

// SDL's video drivers that show a window to someone. Without a display SDL would fall back on one that
// draws nowhere (offscreen, dummy), and the game would run on unseen.
std::string visibleVideoDrivers() {
    // Joined with commas in SDL's own order, the form the driver hint takes. With x11, wayland and
    // offscreen built in and no Wayland variables set, the result is "x11".
    std::string drivers;
    for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index) {
        const std::string name = SDL_GetVideoDriver(index);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "wayland" && !waylandCanConnect()) continue;
        drivers += (drivers.empty() ? "" : ",") + name;
    }
    return drivers;
}

// The event wait used outside of injected ones. False means that the time ran out or SDL failed,
// and the event is then not to be read.
bool waitInSdl(void* sdlEvent, int timeoutMs) {
    return SDL_WaitEventTimeout(static_cast<SDL_Event*>(sdlEvent), timeoutMs) != 0;
}

}  // namespace

// The SDL window with its cursors; SDL's video part lives as long as it does.
struct DesktopHost::Window {
    SDL_Window* window = nullptr;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    double dotsPerInch = DEFAULT_DOTS_PER_INCH;

    // The hints are set before SDL_InitSubSystem because SDL picks its video driver while the
    // video part starts. If the constructor throws, the destructor does not run, so each failure
    // path has to undo what was started before it.
    Window(const DesktopOptions& options, const std::string& title) {
        // The screen saver stays on until the game asks to keep the device awake.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        // Touches are turned into the pointer here, not by SDL, so that a pinch is not also a click.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // The click that gives the window focus also reaches the game as a click.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // We draw with cairo and only copy the frame. An accelerated window surface would keep a
        // (software) OpenGL context with its threads and about 100 MB for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // A driver named in SDL_VIDEODRIVER wins over this hint.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, visibleVideoDrivers().c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            throw StateError(std::string("No window can be opened: no display was found (SDL: ") + SDL_GetError() +
                             "). Start the game in a desktop session, where DISPLAY or WAYLAND_DISPLAY is set.");
        }
        // A window with a requested width keeps its size; without one the user can resize it.
        Uint32 flags = SDL_WINDOW_SHOWN | (options.width ? 0 : SDL_WINDOW_RESIZABLE);
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width.value_or(DEFAULT_WIDTH), options.height.value_or(DEFAULT_HEIGHT), flags);
        if (window == nullptr) {
            // Copied before the video part is shut down, since later SDL calls may replace the
            // message.
            std::string reason = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw StateError("No window can be opened: " + reason);
        }
        arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        SDL_SetCursor(arrow);
        float displayDotsPerInch = 0;
        // A density from the options wins, then the diagonal one SDL reports for the window's
        // display. If SDL fails or reports 0, the default stays.
        if (options.dotsPerInch) {
            dotsPerInch = *options.dotsPerInch;
        } else if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &displayDotsPerInch, nullptr, nullptr) == 0 &&
                   displayDotsPerInch > 0) {
            dotsPerInch = displayDotsPerInch;
        }
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // The cursors and the window belong to SDL's video part, so they go before it is shut down.
    ~Window() {
        SDL_FreeCursor(arrow);
        SDL_FreeCursor(hand);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    int width() const {
        int width = 0;
        SDL_GetWindowSize(window, &width, nullptr);
        return width;
    }
    int height() const {
        int height = 0;
        SDL_GetWindowSize(window, nullptr, &height);
        return height;
    }
};

DesktopHost::DesktopHost(const DesktopOptions& options, const std::string& title)
    : DesktopHost(options, title, realClock_, &waitInSdl) {}

// The clock and the event wait can be supplied by the caller, who then controls time and input.
// stage_ needs window_ to exist already, as it starts at the size the window really got, and
// soundPlayer_ likewise needs scheduler_; members are initialised in the order the class declares
// them.
DesktopHost::DesktopHost(const DesktopOptions& options, const std::string& title, Clock& clock, EventWait wait)
    : clock_(clock),
      waitForEvent_(std::move(wait)),
      window_(std::make_unique<Window>(options, title)),
      stage_(std::make_shared<Stage>(window_->width(), window_->height())),
      soundPlayer_(MixerSoundBackend::openOrSilent(scheduler_)),
      application_(&switchScreenSaver),
      device_(options.architecture) {
    device_.setScreen({stage_->stageWidth(), stage_->stageHeight(), window_->dotsPerInch});
    device_.setFlavour(options.flavour.value_or(""));
    // The tick comes before the render, so changes made by frame listeners show in the same frame.
    // When render returns false the window is left as it is.
    frameListener_ = scheduler_.addFrameListener([this] {
        stage_->frameTick();
        if (renderer_.render(*stage_)) present(&renderer_.lastChange());
    });
}

// The listener holds this and uses the stage and renderer, so it is removed before any member is
// destroyed.
DesktopHost::~DesktopHost() { scheduler_.removeFrameListener(frameListener_); }

std::uint32_t DesktopHost::windowId() const { return SDL_GetWindowID(window_->window); }

void DesktopHost::run() {
    // Stays true until handle meets SDL_QUIT; the rest of that runOnce still finishes, due work
    // included.
    running_ = true;
    while (running_) runOnce(1000);
}

void DesktopHost::runOnce(double maxWaitMs) {
    double untilDue = scheduler_.nextDueTime() - clock_.now();
    // Rounded up so that the loop does not wake just before the due time and spin: 33.4 ms left
    // gives a wait of 34. Overdue work gives 0, and the upper bound keeps the value within int.
    int waitMs = static_cast<int>(std::ceil(std::clamp(std::min(untilDue, maxWaitMs), 0.0, 1000.0)));
    SDL_Event event;
    if (waitForEvent_(&event, waitMs)) {
        // The wait delivers one event and the loop drains the rest, so the input queued so far is
        // handled before the frame that runDue may run.
        handle(&event);
        while (SDL_PollEvent(&event) != 0) handle(&event);
    }
    scheduler_.runDue();
}

void DesktopHost::handle(const void* sdlEvent) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    StageInput& input = stage_->input();
    switch (event.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(sdlEvent);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            application_.notifyActivated();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            application_.notifyDeactivated();
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) pointerMoved(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Button events that SDL derives from touches are skipped, because touch_ already
            // turns fingers into pointer actions. Of the real buttons only the left one counts.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // Moves the pointer to the place of the button event first, so the stage gets a move
            // there even if SDL sent no motion.
            pointerMoved(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.pointerDown({static_cast<double>(event.button.x), static_cast<double>(event.button.y)});
            } else {
                input.pointerUp({static_cast<double>(event.button.x), static_cast<double>(event.button.y)});
            }
            updateCursor();
            break;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as parts of the window: 0.5 in a window 800 wide becomes
            // 400.
            apply(touch_.fingerDown(event.tfinger.fingerId, event.tfinger.x * windowWidth(), event.tfinger.y * windowHeight()));
            break;
        case SDL_FINGERMOTION:
            apply(touch_.fingerMotion(event.tfinger.fingerId, event.tfinger.x * windowWidth(), event.tfinger.y * windowHeight()));
            break;
        case SDL_FINGERUP:
            apply(touch_.fingerUp(event.tfinger.fingerId, event.tfinger.x * windowWidth(), event.tfinger.y * windowHeight()));
            break;
        // In a window of 800 by 600 the mean side is 700, so a spread change of 0.1 becomes 70.
        case SDL_MULTIGESTURE:
            // SDL measures in parts of the window; a spread change is taken in parts of its mean side.
            apply(touch_.multiGesture(event.mgesture.x * windowWidth(), event.mgesture.y * windowHeight(),
                                      event.mgesture.dDist * (windowWidth() + windowHeight()) / 2.0,
                                      event.mgesture.numFingers));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A code of 0 marks a key without a counterpart, which is dropped. The repeated
            // key-downs SDL sends for a held key are passed on like the first.
            if (std::uint32_t code = DesktopKeyCodes::keyCodeFor(event.key.keysym.sym); code != 0) {
                if (event.type == SDL_KEYDOWN) {
                    input.keyDown(code);
                } else {
                    input.keyUp(code);
                }
            }
            break;
        default:
            break;
    }
}

void DesktopHost::handleWindowEvent(const void* sdlEvent) {
    const SDL_WindowEvent& event = static_cast<const SDL_Event*>(sdlEvent)->window;
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            application_.notifyActivated();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            application_.notifyDeactivated();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // Leaves hovered() null, so the cursor update that follows goes back to the arrow.
            stage_->input().pointerLeave();
            updateCursor();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            resized(event.data1, event.data2);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The window's contents need showing again but the stage has not changed, so the last
            // frame is copied whole without rendering. Before the first frame there is nothing to
            // show.
            if (renderer_.frameCount() > 0) present();
            break;
        default:
            break;
    }
}

// Plays the actions in the order given, since a press relies on the move before it and a release
// on its press.
void DesktopHost::apply(const std::vector<TouchAction>& actions) {
    StageInput& input = stage_->input();
    for (const TouchAction& action : actions) {
        Point at{action.x, action.y};
        switch (action.kind) {
            case TouchAction::Kind::PointerMove:
                pointerMoved(action.x, action.y);
                break;
            case TouchAction::Kind::PointerDown:
                input.pointerDown(at);
                break;
            case TouchAction::Kind::PointerUp:
                input.pointerUp(at);
                break;
            case TouchAction::Kind::Zoom:
                // A pinch has a single scale, which goes to both axes.
                input.gestureZoom(at, phaseName(action.phase), action.scale, action.scale);
                break;
            case TouchAction::Kind::Pan:
                input.gesturePan(at, phaseName(action.phase), action.offsetX, action.offsetY);
                break;
        }
    }
}

void DesktopHost::pointerMoved(double x, double y) {
    stage_->input().pointerMove({x, y});
    updateCursor();
}

void DesktopHost::updateCursor() {
    bool hand = false;
    // Climbs from the hovered object through its containers and stops at the first that wants the
    // hand, so a button's label shows it too.
    for (auto object = stage_->input().hovered(); object != nullptr && !hand;) {
        hand = object->showsHandCursor();
        auto* parent = object->parent();
        object = parent != nullptr ? std::dynamic_pointer_cast<InteractiveObject>(parent->shared_from_this()) : nullptr;
    }
    // handCursor_ mirrors the cursor SDL shows, so SDL is called only on a change; the two must be
    // changed together.
    if (hand == handCursor_) return;
    handCursor_ = hand;
    SDL_SetCursor(hand ? window_->hand : window_->arrow);
}

void DesktopHost::resized(int width, int height) {
    // An event that repeats the present size costs no redraw.
    if (width == stage_->stageWidth() && height == stage_->stageHeight()) return;
    stage_->setStageSize(width, height);
    device_.setScreen({width, height, window_->dotsPerInch});
    // The stage has its new size by now, so the frame drawn here fits the window; present without
    // a region then copies all of it.
    renderer_.redraw(*stage_);
    present();
}

// Copies the renderer's frame to the window surface: only the changed boxes if a region is given,
// otherwise everything. Without a surface or pixels it does nothing.
void DesktopHost::present(const Region* changed) {
    SDL_Surface* target = SDL_GetWindowSurface(window_->window);
    if (target == nullptr || renderer_.pixels() == nullptr) return;
    // Wraps the renderer's pixels without copying them, so they must stay in place until the
    // surface is freed, and freeing it leaves them untouched. The blits only read from it.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(renderer_.pixels()),
                                                            renderer_.width(), renderer_.height(), 32,
                                                            renderer_.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    // The format has an alpha channel, so SDL would blend by default; this copies the pixels as
    // they are.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    // A surface other than the last one does not hold the earlier frame, so copying just the
    // changed boxes would leave the rest of it wrong.
    if (changed == nullptr || target != shownOn_) {
        SDL_BlitSurface(frame, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(window_->window);
    } else {
        std::vector<SDL_Rect> rects;
        for (const PixelBox& box : changed->boxes()) {
            // Boxes hold edges, SDL wants sizes: left 10, top 20, right 60, bottom 50 becomes 50
            // by 30 at 10, 20.
            SDL_Rect rect{box.left, box.top, box.right - box.left, box.bottom - box.top};
            // SDL_BlitSurface writes the clipped area back into its target rectangle, so it gets a
            // copy and rect stays intact for the update below.
            SDL_Rect copied = rect;
            SDL_BlitSurface(frame, &rect, target, &copied);
            rects.push_back(rect);
        }
        SDL_UpdateWindowSurfaceRects(window_->window, rects.data(), static_cast<int>(rects.size()));
    }
    SDL_FreeSurface(frame);
    // Kept only to compare with the next surface; the window owns it, so it is not freed here.
    shownOn_ = target;
}

// Reads back what the window surface holds, not the renderer's frame, as rows from the top with
// pixel x, y at y * width + x. The result is empty if there is no surface.
std::vector<std::uint32_t> DesktopHost::windowPixels() const {
    SDL_Surface* shown = SDL_GetWindowSurface(window_->window);
    if (shown == nullptr) return {};
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(copy->w) * static_cast<std::size_t>(copy->h));
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        // pitch counts bytes and may exceed 4 times the width, so rows are stepped in bytes before
        // the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(copy->pixels) + y * copy->pitch);
        // A window surface may carry no alpha, so each pixel is made fully opaque.
        for (int x = 0; x < copy->w; ++x) pixels[static_cast<std::size_t>(y * copy->w + x)] = row[x] | 0xFF000000u;
    }
    SDL_UnlockSurface(copy);
    SDL_FreeSurface(copy);
    return pixels;
}

}  // namespace runtime
