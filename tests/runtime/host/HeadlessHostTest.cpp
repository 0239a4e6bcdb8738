/*
 * Runs the headless host on a clock that the test moves by hand, and checks ticks, pixels, pointer
 * events, screenshots and frame scripts. Display objects go on the host's stage, advance runs the
 * ticks that fall within the given time, and results are read from the renderer or from what the
 * listeners recorded. Tick counts are exact because the time to pass is given as a number.
 */
#include "runtime/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TransformGestureEvent.h"

namespace runtime {
namespace {

// The registration point is the top left corner, so a square placed at x covers x to x + 20. The
// pixel and tap positions below rely on this.
SpritePtr square(std::uint32_t color) {
    auto sprite = std::make_shared<Sprite>();
    sprite->graphics().beginFill(color);
    sprite->graphics().drawRect(0, 0, 20, 20);
    return sprite;
}

TEST(HeadlessHostTest, FrameTicksRunTheDisplayAndDrawIt) {
    HeadlessHost host(64, 48);
    auto mover = host.stage().addChild(square(0xFF0000));
    int ticks = 0;
    mover->addEventListener(DisplayObject::ENTER_FRAME, [&](Event&) {
        ++ticks;
        mover->setX(mover->x() + 10);
    });
    host.advance(100);
    // Three steps of 10 put the square at 30 to 50, so pixel 35 is red and pixel 25 is bare stage
    // again. The listener's move is part of the picture of the same tick.
    EXPECT_EQ(ticks, 3);
    // Drawn on the last tick, before anything else asked.
    EXPECT_EQ(host.renderer().pixel(35, 5), 0xFFFF0000u);
    EXPECT_EQ(host.renderer().pixel(25, 5), 0xFFFFFFFFu);
    // The host's scheduler is the current one, so code that asks for the current scheduler follows
    // the test's clock.
    EXPECT_EQ(&Scheduler::current(), &host.time().scheduler());
}

TEST(HeadlessHostTest, TheFrameShowsChangesMadeSinceTheLastTick) {
    HeadlessHost host(64, 48);
    auto box = host.stage().addChild(square(0x0000FF));
    // No tick runs in this test: host.pixel brings the picture up to date itself before it reads.
    EXPECT_EQ(host.pixel(5, 5), 0xFF0000FFu);
    box->setVisible(false);
    EXPECT_EQ(host.pixel(5, 5), 0xFFFFFFFFu);
}

TEST(HeadlessHostTest, TapsAndGesturesArriveAtStageCoordinates) {
    HeadlessHost host(200, 100);
    auto button = host.stage().addChild(square(0));
    button->setX(100);
    std::vector<std::string> heard;
    for (const auto& type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK}) {
        button->addEventListener(type, [&heard, type](Event&) { heard.push_back(type); });
    }
    button->addEventListener(TransformGestureEvent::GESTURE_ZOOM, [&](Event& event) {
        auto& gesture = static_cast<TransformGestureEvent&>(event);
        heard.push_back(gesture.phase + " " + std::to_string(gesture.scaleX));
    });
    // The button covers 100 to 120 across and 0 to 20 down, so this tap misses it.
    host.tap(50, 50);
    EXPECT_TRUE(heard.empty());
    host.tap(110, 10);
    host.pinch(110, 10, 2);
    // The pinch sends its whole factor with the begin and 1 with the end, so a listener that
    // multiplies the scales gets 2 and not 4.
    EXPECT_EQ(heard, (std::vector<std::string>{"mouseDown", "mouseUp", "click", "begin 2.000000", "end 1.000000"}));
}

TEST(HeadlessHostTest, ScreenshotsArePngFiles) {
    HeadlessHost host(32, 16);
    host.stage().addChild(square(0x00FF00));
    auto path = std::filesystem::temp_directory_path() / "headless-host-test.png";
    host.screenshot(path.string());
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // The first byte of a PNG file is not a letter; the name follows at offset 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(path);
    EXPECT_THROW(host.screenshot("/nonexistent-folder/shot.png"), Error);
}

TEST(HeadlessHostTest, ClipsPlayOnTheHostsClock) {
    HeadlessHost host(10, 10);
    auto clip = std::make_shared<MovieClip>();
    int scripts = 0;
    clip->addFrameScript(1, [&] { ++scripts; });
    // The clip is never put on the stage, yet its script runs, and just once in a whole second
    // instead of on each tick.
    host.advance(1000);
    EXPECT_EQ(scripts, 1);
}

}  // namespace
}  // namespace runtime
