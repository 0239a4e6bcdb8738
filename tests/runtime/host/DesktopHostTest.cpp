#include "runtime/host/DesktopHost.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TransformGestureEvent.h"
#include "runtime/host/DesktopVirtualDisplay.h"
#include "runtime/host/HeadlessHost.h"

namespace runtime {
namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;

// A few display objects: a button that asks for the hand cursor, and a panel with a circle in it.
void buildScene(Stage& stage) {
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
        host = std::make_unique<DesktopHost>(options, "test");
        buildScene(host->stage());
        runFor(300);  // the window is mapped and shows its first frame
        heard.clear();
    }

    DisplayObject& child(const std::string& name) { return *host->stage().getChildByName(name); }

    void listen(EventDispatcher& target, const std::vector<std::string>& types, const std::string& who) {
        for (const auto& type : types) {
            target.addEventListener(type, [this, who](Event& event) {
                std::string line = who + " " + event.type();
                if (auto* key = dynamic_cast<KeyboardEvent*>(&event)) line += " " + std::to_string(key->keyCode);
                if (auto* gesture = dynamic_cast<TransformGestureEvent*>(&event)) line += " " + gesture->phase;
                heard.push_back(line);
            });
        }
    }

    void push(SDL_Event event) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        host->runOnce(0);
    }
    void pushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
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
        event.tfinger.x = static_cast<float>(x / WIDTH);
        event.tfinger.y = static_cast<float>(y / HEIGHT);
        push(event);
    }
    void pushPinchStep(double centreX, double centreY, double spreadChange) {
        SDL_Event event{};
        event.type = SDL_MULTIGESTURE;
        event.mgesture.x = static_cast<float>(centreX / WIDTH);
        event.mgesture.y = static_cast<float>(centreY / HEIGHT);
        event.mgesture.dDist = static_cast<float>(spreadChange / ((WIDTH + HEIGHT) / 2.0));
        event.mgesture.numFingers = 2;
        push(event);
    }
    void pushKey(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = host->windowId();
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
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
        while (std::chrono::steady_clock::now() < end) host->runOnce(10);
    }
};

TEST_F(DesktopHostTest, MouseInputReachesTheObjectUnderThePointerWithTheHandCursorOverAButton) {
    listen(child("button"), {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK,
                             MouseEvent::MOUSE_OUT}, "button");
    listen(host->stage(), {Stage::MOUSE_LEAVE}, "stage");
    pushMouse(SDL_MOUSEMOTION, 300, 10);
    SDL_Cursor* outside = SDL_GetCursor();
    pushMouse(SDL_MOUSEMOTION, 50, 50);
    SDL_Cursor* overButton = SDL_GetCursor();
    pushMouse(SDL_MOUSEBUTTONDOWN, 50, 50);
    pushMouse(SDL_MOUSEBUTTONUP, 52, 51);
    pushMouse(SDL_MOUSEMOTION, 300, 10);
    pushMouse(SDL_MOUSEMOTION, 60, 60);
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
    pushFinger(SDL_FINGERDOWN, 2, 100, 60);
    pushFinger(SDL_FINGERMOTION, 2, 110, 60);
    pushPinchStep(75, 60, 5);
    pushFinger(SDL_FINGERMOTION, 1, 30, 60);
    pushPinchStep(70, 60, 5);
    pushFinger(SDL_FINGERUP, 2, 110, 60);
    pushFinger(SDL_FINGERUP, 1, 30, 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"button mouseDown", "stage gestureZoom begin", "stage gesturePan begin",
                                               "stage gestureZoom update", "stage gesturePan update",
                                               "stage gestureZoom end", "stage gesturePan end"}));
    EXPECT_GT(firstScale, 1);
}

TEST_F(DesktopHostTest, KeysArriveWithThePlatformsKeyCodes) {
    listen(host->stage(), {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP}, "stage");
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
    push(background);
    EXPECT_EQ(heard.back(), "application activate");
    EXPECT_EQ(std::vector<std::string>(heard.end() - 3, heard.end()),
              (std::vector<std::string>{"application activate", "application deactivate", "application activate"}));

    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
    host->application().setSystemIdleMode(SystemIdleMode::KeepAwake);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    host->application().setSystemIdleMode(SystemIdleMode::Normal);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
}

TEST_F(DesktopHostTest, TheWindowShowsWhatTheHeadlessHostDrawsOfTheSameTree) {
    std::vector<std::uint32_t> shown = host->windowPixels();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(WIDTH * HEIGHT));

    HeadlessHost headless(WIDTH, HEIGHT);
    buildScene(headless.stage());
    headless.advance(100);
    int different = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            std::uint32_t expected = headless.pixel(x, y) & 0xFFFFFF;
            if ((shown[static_cast<std::size_t>(y * WIDTH + x)] & 0xFFFFFF) != expected) ++different;
        }
    }
    EXPECT_EQ(different, 0);
    EXPECT_NE(shown[static_cast<std::size_t>(50 * WIDTH + 50)] & 0xFFFFFF, 0xFFFFFFu);  // the button is there
}

TEST_F(DesktopHostTest, TheDeviceReportsTheWindowAsItsScreenWithTheGivenDensity) {
    const ScreenFacts& screen = host->device().screen();
    EXPECT_EQ(screen.width, WIDTH);
    EXPECT_EQ(screen.height, HEIGHT);
    EXPECT_EQ(screen.dotsPerInch, 132);
    EXPECT_EQ(host->stage().stageWidth(), WIDTH);
}

TEST_F(DesktopHostTest, AnIdleWindowCostsAlmostNoProcessorTime) {
    auto processorSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    double before = processorSeconds();
    auto start = std::chrono::steady_clock::now();
    runFor(3000);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double share = (processorSeconds() - before) / wall;
    RecordProperty("idleProcessorShare", std::to_string(share));
    EXPECT_LT(share, 0.02);
}

TEST(DesktopHostResizeTest, AResizableWindowResizesTheStageAndTheScreen) {
    testing::DesktopVirtualDisplay display;
    DesktopHost host;
    EXPECT_EQ(host.stage().stageWidth(), DesktopHost::DEFAULT_WIDTH);
    SDL_SetWindowSize(SDL_GetWindowFromID(host.windowId()), 640, 480);
    for (int turn = 0; turn < 100 && host.stage().stageWidth() != 640; ++turn) host.runOnce(10);
    EXPECT_EQ(host.stage().stageWidth(), 640);
    EXPECT_EQ(host.stage().stageHeight(), 480);
    EXPECT_EQ(host.device().screen().width, 640);
}

}  // namespace
}  // namespace runtime
