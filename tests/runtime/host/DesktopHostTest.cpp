/*
 * Runs the SDL desktop host on a virtual display, feeds it hand-built SDL events and checks what
 * the stage, application and device report and which pixels the window shows. The fixture's tests
 * share one display, and each gets its own host with the same small scene. The push helpers queue
 * one event and run one turn of the loop, so its effects can be checked as soon as they return.
 * Further tests put the loop on a virtual clock, take the display away, or resize a default
 * window.
 */
#include "runtime/host/DesktopHost.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TransformGestureEvent.h"
#include "runtime/host/DesktopVirtualDisplay.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/time/VirtualClock.h"

namespace runtime {
namespace {

// The fixture's window size, also used to turn pixel positions into the fractions that SDL's touch
// events carry.
constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;

// A few display objects: a button that asks for the hand cursor, and a panel with a circle in it.
void buildScene(Stage& stage) {
    // Two hosts are given this scene for a pixel comparison, so it must build the same tree each
    // time. The button covers x 20 to 120 and y 20 to 100, which the pointer positions in the
    // tests rely on.
    auto button = std::make_shared<Sprite>();
    button->setName("button");
    button->graphics().beginFill(0xCC2233);
    button->graphics().drawRect(0, 0, 100, 80);
    button->setX(20);
    button->setY(20);
    button->setButtonMode(true);
    stage.addChild(button);

    auto panel = std::make_shared<Sprite>();
    panel->setName("panel");
    // Partial opacity and, below, a rotation bring blended colours and slanted edges into the
    // pixel comparison.
    panel->graphics().beginFill(0x2244AA, 0.8);
    panel->graphics().drawRect(0, 0, 120, 120);
    panel->setX(170);
    panel->setY(60);
    panel->setRotation(10);
    auto circle = std::make_shared<Shape>();
    circle->graphics().beginFill(0xF0E040);
    circle->graphics().drawCircle(60, 60, 35);
    panel->addChild(circle);
    stage.addChild(panel);
}

class DesktopHostTest : public ::testing::Test {
protected:
    // Static, so that one display serves the whole suite and outlives each test's host. It is
    // created in the suite's set-up and not at program start, so other suites don't run with it.
    static inline testing::DesktopVirtualDisplay* display = nullptr;
    static void SetUpTestSuite() { display = new testing::DesktopVirtualDisplay(); }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }

    std::unique_ptr<DesktopHost> host;
    std::vector<std::string> heard;

    void SetUp() override {
        DesktopOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.dotsPerInch = 132;
        options.flavour = DeviceFacts::FLAVOUR_TV;
        host = std::make_unique<DesktopHost>(options, "test");
        buildScene(host->stage());
        runFor(300);  // the window is mapped and shows its first frame
        heard.clear();
    }

    // Needs a direct child of the stage with that name, as the result is dereferenced unchecked.
    DisplayObject& child(const std::string& name) { return *host->stage().getChildByName(name); }

    void listen(EventDispatcher& target, const std::vector<std::string>& types, const std::string& who) {
        for (const auto& type : types) {
            // The label is copied because the listener outlives this call. One listener serves all
            // kinds of event, so the casts below add the key code or gesture phase only where the
            // event has one.
            target.addEventListener(type, [this, who](Event& event) {
                std::string line = who + " " + event.type();
                if (auto* key = dynamic_cast<KeyboardEvent*>(&event)) line += " " + std::to_string(key->keyCode);
                if (auto* gesture = dynamic_cast<TransformGestureEvent*>(&event)) line += " " + gesture->phase;
                heard.push_back(line);
            });
        }
    }

    void push(SDL_Event event) {
        // SDL returns 1 only when the event was really queued; a filtered event gives 0. A failed
        // assertion leaves just this helper, and the calling test goes on.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        // A wait of 0 handles what is queued without sleeping.
        host->runOnce(0);
    }
    void pushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        // Motion and button events use different members of SDL's union, so the window and
        // position must go into the one that fits the type.
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = host->windowId();
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = host->windowId();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        push(event);
    }
    void pushFinger(Uint32 type, SDL_FingerID finger, double x, double y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.windowID = host->windowId();
        event.tfinger.fingerId = finger;
        // SDL gives finger positions as fractions of the window: x 60 of 320 becomes 0.1875.
        event.tfinger.x = static_cast<float>(x / WIDTH);
        event.tfinger.y = static_cast<float>(y / HEIGHT);
        push(event);
    }
    void pushPinchStep(double centreX, double centreY, double spreadChange) {
        SDL_Event event{};
        event.type = SDL_MULTIGESTURE;
        event.mgesture.x = static_cast<float>(centreX / WIDTH);
        event.mgesture.y = static_cast<float>(centreY / HEIGHT);
        // The change in finger distance is a fraction too, taken here against the mean of width
        // and height: 5 pixels of 280 is about 0.018. This SDL event has no window field to fill.
        event.mgesture.dDist = static_cast<float>(spreadChange / ((WIDTH + HEIGHT) / 2.0));
        event.mgesture.numFingers = 2;
        push(event);
    }
    void pushKey(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = host->windowId();
        // Only the key symbol is filled in, so the expected codes must be found from it and not
        // from the scancode.
        event.key.keysym.sym = key;
        push(event);
    }
    void pushWindow(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = host->windowId();
        event.window.event = what;
        push(event);
    }
    void runFor(double ms) {
        // This is real time, unlike the virtual clock used further down: the window system needs
        // it to map and update the window.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
        while (std::chrono::steady_clock::now() < end) host->runOnce(10);
    }
};

TEST_F(DesktopHostTest, MouseInputReachesTheObjectUnderThePointerWithTheHandCursorOverAButton) {
    listen(child("button"), {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK,
                             MouseEvent::MOUSE_OUT}, "button");
    listen(host->stage(), {Stage::MOUSE_LEAVE}, "stage");
    pushMouse(SDL_MOUSEMOTION, 300, 10);
    // The cursor away from the button is the baseline; SDL's pointers are compared because the
    // shape itself can't be read.
    SDL_Cursor* outside = SDL_GetCursor();
    pushMouse(SDL_MOUSEMOTION, 50, 50);
    SDL_Cursor* overButton = SDL_GetCursor();
    pushMouse(SDL_MOUSEBUTTONDOWN, 50, 50);
    pushMouse(SDL_MOUSEBUTTONUP, 52, 51);
    pushMouse(SDL_MOUSEMOTION, 300, 10);
    pushMouse(SDL_MOUSEMOTION, 60, 60);
    // The pointer is over the button when it leaves the window, so the button gets its mouseOut
    // before the stage's mouseLeave, and the cursor goes back to the baseline.
    pushWindow(SDL_WINDOWEVENT_LEAVE);
    EXPECT_EQ(heard, (std::vector<std::string>{"button mouseOver", "button mouseDown", "button mouseUp", "button click",
                                               "button mouseOut", "button mouseOver", "button mouseOut",
                                               "stage mouseLeave"}));
    EXPECT_NE(overButton, outside);
    EXPECT_EQ(SDL_GetCursor(), outside);
}

TEST_F(DesktopHostTest, AFingerTouchClicksAndATwoFingerPinchIsAGestureThatClicksNothing) {
    listen(child("button"), {MouseEvent::MOUSE_DOWN, MouseEvent::CLICK}, "button");
    listen(host->stage(), {TransformGestureEvent::GESTURE_ZOOM, TransformGestureEvent::GESTURE_PAN}, "stage");
    double firstScale = 0;
    host->stage().addEventListener(TransformGestureEvent::GESTURE_ZOOM, [&](Event& event) {
        auto& gesture = static_cast<TransformGestureEvent&>(event);
        if (gesture.phase == TransformGestureEvent::PHASE_BEGIN) firstScale = gesture.scaleX;
    });

    pushFinger(SDL_FINGERDOWN, 1, 60, 50);
    pushFinger(SDL_FINGERUP, 1, 60, 50);
    EXPECT_EQ(heard, (std::vector<std::string>{"button mouseDown", "button click"}));

    heard.clear();
    pushFinger(SDL_FINGERDOWN, 1, 40, 60);
    // The first finger has already pressed the button. The second turns the touch into a gesture,
    // after which lifting the fingers gives neither mouseUp nor click.
    pushFinger(SDL_FINGERDOWN, 2, 100, 60);
    pushFinger(SDL_FINGERMOTION, 2, 110, 60);
    // The centre is midway between the fingers: 40 and 110 give 75, and after the next move 30 and
    // 110 give 70. The first step begins both zoom and pan, the second updates them.
    pushPinchStep(75, 60, 5);
    pushFinger(SDL_FINGERMOTION, 1, 30, 60);
    pushPinchStep(70, 60, 5);
    pushFinger(SDL_FINGERUP, 2, 110, 60);
    pushFinger(SDL_FINGERUP, 1, 30, 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"button mouseDown", "stage gestureZoom begin", "stage gesturePan begin",
                                               "stage gestureZoom update", "stage gesturePan update",
                                               "stage gestureZoom end", "stage gesturePan end"}));
    // The fingers move apart, so the very first zoom event must already enlarge.
    EXPECT_GT(firstScale, 1);
}

TEST_F(DesktopHostTest, KeysArriveWithThePlatformsKeyCodes) {
    listen(host->stage(), {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP}, "stage");
    // SDL's symbol for this key is the lower-case letter, 99, while the stage hears 67, the
    // capital.
    pushKey(SDL_KEYDOWN, SDLK_c);
    pushKey(SDL_KEYUP, SDLK_c);
    pushKey(SDL_KEYDOWN, SDLK_RETURN);
    pushKey(SDL_KEYDOWN, SDLK_LEFT);
    pushKey(SDL_KEYDOWN, SDLK_VOLUMEUP);  // no code on the platform: not sent
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    EXPECT_EQ(heard, (std::vector<std::string>{"stage keyDown 67", "stage keyUp 67", "stage keyDown 13",
                                               "stage keyDown 37", "stage keyDown 32"}));
}

TEST_F(DesktopHostTest, FocusBecomesActivateAndDeactivateAndKeepAwakeSwitchesTheScreenSaver) {
    listen(host->application(), {NativeApplication::ACTIVATE, NativeApplication::DEACTIVATE}, "application");
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event background{};
    background.type = SDL_APP_DIDENTERFOREGROUND;
    // Coming to the foreground must activate the application just as gaining focus does, here
    // after a lost focus.
    push(background);
    EXPECT_EQ(heard.back(), "application activate");
    // Only the last three entries are compared, so focus changes from the window system itself may
    // come before them.
    EXPECT_EQ(std::vector<std::string>(heard.end() - 3, heard.end()),
              (std::vector<std::string>{"application activate", "application deactivate", "application activate"}));

    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
    host->application().setSystemIdleMode(SystemIdleMode::KeepAwake);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    host->application().setSystemIdleMode(SystemIdleMode::Normal);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
}

TEST_F(DesktopHostTest, TheWindowShowsWhatTheHeadlessHostDrawsOfTheSameTree) {
    HeadlessHost headless(WIDTH, HEIGHT);
    buildScene(headless.stage());
    headless.advance(100);
    auto differences = [&] {
        std::vector<std::uint32_t> shown = host->windowPixels();
        // -1 keeps a wrong image size apart from a count of differing pixels, and stops the loop
        // from reading past the end.
        if (shown.size() != static_cast<std::size_t>(WIDTH * HEIGHT)) return -1;
        int different = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                // The top byte is masked off on both sides, so just the colours are compared.
                std::uint32_t expected = headless.pixel(x, y) & 0xFFFFFF;
                if ((shown[static_cast<std::size_t>(y * WIDTH + x)] & 0xFFFFFF) != expected) ++different;
            }
        }
        return different;
    };
    EXPECT_EQ(differences(), 0);
    EXPECT_NE(host->windowPixels()[static_cast<std::size_t>(50 * WIDTH + 50)] & 0xFFFFFF, 0xFFFFFFu);  // the button is there

    // A small change goes to the window as the part of the frame it changed.
    for (Stage* stage : {&host->stage(), &headless.stage()}) stage->getChildByName("button")->setX(45);
    // The host needs real time to draw the change, while the headless one is simply moved on by
    // the same amount.
    runFor(100);
    headless.advance(100);
    EXPECT_EQ(differences(), 0);
    // The button now starts at x 45, so x 30 must be white again: a partial update has to clear
    // the old place too.
    EXPECT_EQ(host->windowPixels()[static_cast<std::size_t>(50 * WIDTH + 30)] & 0xFFFFFF, 0xFFFFFFu);  // where it was
}

TEST_F(DesktopHostTest, TheDeviceReportsTheWindowAsItsScreenWithTheGivenDensity) {
    const ScreenFacts& screen = host->device().screen();
    EXPECT_EQ(screen.width, WIDTH);
    EXPECT_EQ(screen.height, HEIGHT);
    EXPECT_EQ(screen.dotsPerInch, 132);
    EXPECT_EQ(host->stage().stageWidth(), WIDTH);
    EXPECT_EQ(host->device().flavour(), DeviceFacts::FLAVOUR_TV);
}

TEST_F(DesktopHostTest, AnIdleLoopDrawsNothingAndSleepsUntilTheSchedulersNextDueTime) {
    // The loop on a virtual clock: the wait moves the clock by what the loop asks for and hands on SDL's events.
    host.reset();
    VirtualClock clock;
    std::vector<int> waits;
    DesktopOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    host = std::make_unique<DesktopHost>(options, "test", clock, [&](void* event, int timeoutMs) {
        waits.push_back(timeoutMs);
        // The clock moves before events are polled, so whatever was due at the end of the wait is
        // due when the loop wakes.
        clock.setNow(clock.now() + timeoutMs);
        return SDL_PollEvent(static_cast<SDL_Event*>(event)) != 0;
    });
    buildScene(host->stage());
    // Ten turns let the start-up events and the first drawing pass, so the counts below start from
    // an idle loop.
    for (int turn = 0; turn < 10; ++turn) host->runOnce(1000);  // the first frame is drawn
    const std::uint64_t drawn = host->framesDrawn();
    ASSERT_GT(drawn, 0u);

    // An idle second: one wake per frame tick, each sleeping until that tick, and nothing drawn.
    const std::uint64_t ticks = host->scheduler().frameCount();
    waits.clear();
    const double start = clock.now();
    while (clock.now() < start + 1000) host->runOnce(1000);
    EXPECT_EQ(host->framesDrawn(), drawn);
    // Equal counts mean that no wake was wasted: each sleep ended at a frame tick.
    EXPECT_EQ(host->scheduler().frameCount() - ticks, waits.size());
    EXPECT_NEAR(static_cast<double>(waits.size()), 30, 1);
    // At 30 frames a second a tick comes every 33.3 ms, and a wait in whole milliseconds is
    // therefore 33 or 34.
    for (int wait : waits) {
        EXPECT_GE(wait, 33);
        EXPECT_LE(wait, 34);
    }

    // A timer due sooner than the next tick shortens the sleep to it.
    bool fired = false;
    host->scheduler().after(5, [&] { fired = true; });
    waits.clear();
    // One turn both sleeps the 5 ms and runs the timer, so no second turn is needed for it to
    // fire.
    host->runOnce(1000);
    EXPECT_EQ(waits, std::vector<int>{5});
    EXPECT_TRUE(fired);

    // A change is drawn once, at the next tick.
    child("button").setX(40);
    host->runOnce(1000);
    EXPECT_EQ(host->framesDrawn(), drawn + 1);
    // With nothing changed since, the following tick must not draw again.
    host->runOnce(1000);
    EXPECT_EQ(host->framesDrawn(), drawn + 1);
}

TEST_F(DesktopHostTest, TheWindowIsShownWithoutAGraphicsContext) {
    // An accelerated window surface keeps an OpenGL renderer (with its threads) behind the window.
    EXPECT_EQ(SDL_GetRenderer(SDL_GetWindowFromID(host->windowId())), nullptr);
    // Frames were drawn, so the missing renderer doesn't just mean that the window was never
    // painted.
    EXPECT_GT(host->framesDrawn(), 0u);
}

TEST(DesktopHostWithoutDisplayTest, NoDisplayIsAStateErrorThatSaysSo) {
    // Without a display SDL would pick a driver that shows nothing, and the program would run on unseen.
    const std::vector<std::string> names = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR",
                                            "SDL_VIDEODRIVER"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const auto& name : names) {
        // The value is copied before the variable is removed, as the pointer from getenv need not
        // stay valid afterwards.
        if (const char* value = std::getenv(name.c_str())) saved.emplace_back(name, value);
        unsetenv(name.c_str());
    }
    // Stays empty if no error is thrown, and then both checks below fail.
    std::string message;
    try {
        DesktopHost host;
    } catch (const StateError& error) {
        message = error.what();
    }
    // The environment is put back before the checks. Variables that were not set at the start have
    // no saved entry and stay unset.
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    // Finding the text at position 0 means that the message starts with it. SDL's own reason
    // follows and is left out of the comparison, since its wording is SDL's.
    EXPECT_EQ(message.rfind("No window can be opened: no display was found (SDL: ", 0), 0u) << message;
    EXPECT_NE(message.find("where DISPLAY or WAYLAND_DISPLAY is set."), std::string::npos) << message;
}

TEST(DesktopHostResizeTest, AResizableWindowResizesTheStageAndTheScreen) {
    // Declared before the host, so it is destroyed after it and the window never outlives its
    // display.
    testing::DesktopVirtualDisplay display;
    DesktopHost host;
    EXPECT_EQ(host.stage().stageWidth(), DesktopHost::DEFAULT_WIDTH);
    EXPECT_EQ(host.device().flavour(), "");
    SDL_SetWindowSize(SDL_GetWindowFromID(host.windowId()), 640, 480);
    // The window system reports the new size some time after the request. The loop stops once the
    // stage has it, or after 100 turns, about a second of waiting at most.
    for (int turn = 0; turn < 100 && host.stage().stageWidth() != 640; ++turn) host.runOnce(10);
    EXPECT_EQ(host.stage().stageWidth(), 640);
    EXPECT_EQ(host.stage().stageHeight(), 480);
    EXPECT_EQ(host.device().screen().width, 640);
}

}  // namespace
}  // namespace runtime
