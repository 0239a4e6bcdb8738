// Pinch, pan and the application's activate and deactivate notices on a device that reports ARM, through
// gesture events injected at the stage as the host sends them.
#include "zorvi/model/Game.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/device/DeviceFacts.h"
#include "runtime/display/TransformGestureEvent.h"
#include "support/game/FixtureGame.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/view/base/SceneNavigatorView.h"

namespace zorvi::model {
namespace {

using fixture::FixtureGame;
using runtime::TransformGestureEvent;

// Sends pinch and pan gestures into the game and checks the scene container's scale and position,
// and whether touches still reach the scene. Events injected at the stage go phase by phase, so a
// test can look at the state in the middle of a gesture. Zooming and the return of pointer input
// take time, so the fixture's clock is advanced before their results are read. The device must
// report ARM before the game starts; a separate test without it shows gestures being ignored.
view::base::SceneNavigatorView& navigatorView(const FixtureGame& fixture) {
    auto view = fixture.game()->sceneNavigator()->view();
    if (!view) throw std::logic_error("The navigator has no view.");
    return *view;
}

class GameGestureTest : public ::testing::Test {
protected:
    FixtureGame fixture;

    // Only the device is prepared here. The tests start the game themselves, because one of them
    // needs the moment between init and the first scene.
    void SetUp() override { fixture.host().device().setProcessorArchitecture(runtime::DeviceFacts::ARM); }

    // Looked up on each call, and usable only once the navigator has its view; before that
    // navigatorView throws.
    runtime::DisplayObjectContainer& container() { return *navigatorView(fixture).sceneContainer(); }
    void zoomGesture(const std::string& phase, double scale) {
        fixture.host().stage().input().gestureZoom({640, 400}, phase, scale, scale);
    }
    void panGesture(const std::string& phase, double offsetX, double offsetY) {
        fixture.host().stage().input().gesturePan({640, 400}, phase, offsetX, offsetY);
    }
    // Whether a touch would reach the scene's pen: pointer input is on for the display surface.
    bool pointerInputOn() { return fixture.reaches(*fixture.childView("pen")); }
    // The 1.4 only triggers the zoom: the container ends at ZOOM_FACTOR however far the fingers
    // spread. A failed ASSERT here leaves this helper only, and the calling test runs on.
    void zoomIn() {
        fixture.host().pinch(640, 400, 1.4);
        fixture.advance(1000);
        ASSERT_DOUBLE_EQ(container().scaleX(), Game::ZOOM_FACTOR);
    }
};

TEST_F(GameGestureTest, ASpreadingPinchZoomsTheScenesToTwiceTheirSizeAndAClosingOneBack) {
    fixture.startNewGame();
    // Measured before the zoom, since the container's width grows with its scale. At a width of
    // 1000, zooming to 2 gives 2000, and x = -500 leaves 500 over on either side, which keeps the
    // centre in place.
    const double width = container().width();
    const double height = container().height();
    // Barely above 1 is enough to zoom in, as 0.99 below is enough to zoom out.
    zoomGesture(TransformGestureEvent::PHASE_BEGIN, 1.01);
    // ZOOM_IN_OUT_SPEED is a duration in seconds, so this runs the clock for exactly one zoom.
    fixture.advance(1000 * Game::ZOOM_IN_OUT_SPEED);
    EXPECT_DOUBLE_EQ(container().scaleX(), 2);
    EXPECT_DOUBLE_EQ(container().scaleY(), 2);
    EXPECT_DOUBLE_EQ(container().x(), -width / 2);
    EXPECT_DOUBLE_EQ(container().y(), -height / 2);
    // The back button stays where it is: only the scene container zooms.
    EXPECT_DOUBLE_EQ(navigatorView(fixture).scaleX(), 1);
    zoomGesture(TransformGestureEvent::PHASE_END, 1);
    zoomGesture(TransformGestureEvent::PHASE_BEGIN, 0.99);
    fixture.advance(1000 * Game::ZOOM_IN_OUT_SPEED);
    EXPECT_DOUBLE_EQ(container().scaleX(), 1);
    EXPECT_DOUBLE_EQ(container().x(), 0);
    EXPECT_DOUBLE_EQ(container().y(), 0);
}

// The larger of the two scales counts; only the begin phase zooms.
TEST_F(GameGestureTest, OnlyAPinchBeyondTheThresholdsZooms) {
    fixture.startNewGame();
    struct Case {
        const char* what;
        double containerScale;
        double scaleX;
        double scaleY;
        std::string phase;
        double scaleAfter;
    };
    // A container scale of exactly 1.5 counts neither as small enough to zoom in nor as large
    // enough to zoom out. In the one-axis case the larger of 0.7 and 1.2 is above 1, so it zooms
    // to 2 although the other axis closes.
    for (const Case& c : {Case{"a pinch of scale exactly 1", 1, 1, 1, TransformGestureEvent::PHASE_BEGIN, 1},
                          Case{"spreading at a container scale of exactly 1.5", 1.5, 1.2, 1.2,
                               TransformGestureEvent::PHASE_BEGIN, 1.5},
                          Case{"closing at a container scale of exactly 1.5", 1.5, 0.8, 0.8,
                               TransformGestureEvent::PHASE_BEGIN, 1.5},
                          Case{"spreading on one axis only", 1, 0.7, 1.2, TransformGestureEvent::PHASE_BEGIN, 2},
                          Case{"closing on an unzoomed container", 1, 0.8, 0.8, TransformGestureEvent::PHASE_BEGIN, 1},
                          Case{"spreading on a zoomed container", 2, 1.3, 1.3, TransformGestureEvent::PHASE_BEGIN, 2},
                          Case{"spreading in the update phase", 1, 1.3, 1.3, TransformGestureEvent::PHASE_UPDATE, 1}}) {
        // Set directly, which gives each case its starting scale and wipes out the result of the
        // one before.
        container().setScaleX(c.containerScale);
        container().setScaleY(c.containerScale);
        fixture.host().stage().input().gestureZoom({640, 400}, c.phase, c.scaleX, c.scaleY);
        fixture.advance(200);
        EXPECT_DOUBLE_EQ(container().scaleX(), c.scaleAfter) << c.what;
        zoomGesture(TransformGestureEvent::PHASE_END, 1);
        // Outlasts the half-second input pause, so no case starts inside the pause of the last.
        fixture.advance(600);
    }
}

TEST_F(GameGestureTest, APinchPausesPointerInputUntilHalfASecondAfterItEndsAlsoWhenItZoomsNothing) {
    fixture.startNewGame();
    // The order matters: 0.8 zooms nothing only while the container is unzoomed, so it goes before
    // 1.5.
    for (double scale : {0.8, 1.5}) {  // closing on an unzoomed container; a zoom
        ASSERT_TRUE(pointerInputOn());
        zoomGesture(TransformGestureEvent::PHASE_BEGIN, scale);
        EXPECT_FALSE(pointerInputOn()) << scale;
        // Longer than the pause itself, which shows that the pause counts from the gesture's end
        // and not from its beginning.
        fixture.advance(2000);
        EXPECT_FALSE(pointerInputOn()) << "still under way";
        zoomGesture(TransformGestureEvent::PHASE_END, 1);
        // One millisecond short of the pause input is still off; the next one brings it back.
        fixture.advance(Game::GESTURE_INPUT_PAUSE_MS - 1);
        EXPECT_FALSE(pointerInputOn()) << scale;
        fixture.advance(1);
        EXPECT_TRUE(pointerInputOn()) << scale;
    }
}

TEST_F(GameGestureTest, APanMovesTheZoomedScenesWithinTheirBounds) {
    fixture.startNewGame();
    zoomIn();
    // Measured at scale 2, so a quarter of it is half the unzoomed width. For 1000 unzoomed, width
    // is 2000, the centred zoom starts at x = -500, and a pan of 100 gives -400.
    const double width = container().width();
    const double height = container().height();
    panGesture(TransformGestureEvent::PHASE_BEGIN, 100, 50);
    EXPECT_DOUBLE_EQ(container().x(), -width / 4 + 100);
    EXPECT_DOUBLE_EQ(container().y(), -height / 4 + 50);
    panGesture(TransformGestureEvent::PHASE_UPDATE, 10000, 10000);
    EXPECT_DOUBLE_EQ(container().x(), 0);
    EXPECT_DOUBLE_EQ(container().y(), 0);
    // The lower bound is -width / 2: with a width of 2000, x stops at -1000, where the right edge
    // meets the unzoomed right edge at 1000.
    panGesture(TransformGestureEvent::PHASE_UPDATE, -100000, -100000);
    EXPECT_DOUBLE_EQ(container().x(), -width / 2);
    EXPECT_DOUBLE_EQ(container().y(), -height / 2);
    EXPECT_FALSE(pointerInputOn());
    panGesture(TransformGestureEvent::PHASE_END, 0, 0);
    fixture.advance(Game::GESTURE_INPUT_PAUSE_MS - 1);
    EXPECT_FALSE(pointerInputOn());
    fixture.advance(1);
    EXPECT_TRUE(pointerInputOn());
}

TEST_F(GameGestureTest, APanOnUnzoomedScenesChangesNothingAndLeavesPointerInputAlone) {
    fixture.startNewGame();
    panGesture(TransformGestureEvent::PHASE_BEGIN, 100, 50);
    // Unlike a pinch, which pauses input even when it zooms nothing.
    EXPECT_TRUE(pointerInputOn());
    EXPECT_DOUBLE_EQ(container().x(), 0);
    EXPECT_DOUBLE_EQ(container().y(), 0);
    panGesture(TransformGestureEvent::PHASE_END, 0, 0);
    EXPECT_TRUE(pointerInputOn());
}

// A pan begun zoomed whose scene swap reset the zoom before the pan ended.
TEST_F(GameGestureTest, PointerInputComesBackAfterAPanThatEndsOnceASwapHasResetTheZoom) {
    fixture.startNewGame();
    zoomIn();
    panGesture(TransformGestureEvent::PHASE_BEGIN, 100, 50);
    // The swap resets the scale at once, so the end phase meets an unzoomed container, where a pan
    // is otherwise ignored. It must still end the pause begun by the first phase, or input would
    // stay off.
    fixture.game()->sceneNavigator()->moveToScene("Study", false);
    ASSERT_DOUBLE_EQ(container().scaleX(), 1);
    panGesture(TransformGestureEvent::PHASE_END, 0, 0);
    fixture.advance(Game::GESTURE_INPUT_PAUSE_MS);
    // The current scene is now another one, so its own child is tested in place of the pen.
    EXPECT_TRUE(fixture.reaches(*fixture.childView("exit")));
}

TEST_F(GameGestureTest, GesturesBeforeANewGameHasItsScenesAreIgnored) {
    // Calls init directly instead of startNewGame, to stop before the navigator has a view.
    fixture.createGame()->init(fixture.assetManager(), fixture.settingsPtr(), fixture.host().stagePtr());
    ASSERT_EQ(fixture.game()->sceneNavigator()->view(), nullptr);
    fixture.host().pinch(640, 400, 2);
    fixture.host().pan(640, 400, 100, 100);
    // There is no scene child to reach yet, so the stage's own switch is read.
    EXPECT_TRUE(fixture.stage().mouseChildren());
    fixture.advance(1000);
    ASSERT_EQ(fixture.completions(), 1);
    EXPECT_DOUBLE_EQ(container().scaleX(), 1);
    EXPECT_TRUE(pointerInputOn());
}

TEST_F(GameGestureTest, TheApplicationInFrontKeepsTheDeviceAwakeAndTheSoundsPlaying) {
    fixture.startNewGame();
    auto& application = fixture.host().application();
    auto& sounds = fixture.host().soundPlayer();
    application.notifyActivated();
    EXPECT_EQ(application.systemIdleMode(), runtime::SystemIdleMode::KeepAwake);
    application.notifyDeactivated();
    EXPECT_EQ(application.systemIdleMode(), runtime::SystemIdleMode::Normal);
    EXPECT_TRUE(sounds.isPaused());
    // The handlers outlive the game's end.
    fixture.game()->remove();
    application.notifyActivated();
    EXPECT_FALSE(sounds.isPaused());
    EXPECT_EQ(application.systemIdleMode(), runtime::SystemIdleMode::KeepAwake);
}

// A plain TEST with its own fixture, because GameGestureTest's SetUp would make the device report
// ARM.
TEST(GameGestureOffArmTest, OtherDevicesNeitherZoomNorFollowTheApplication) {
    FixtureGame fixture;
    fixture.startNewGame();
    fixture.host().pinch(640, 400, 2);
    fixture.advance(1000);
    EXPECT_DOUBLE_EQ(navigatorView(fixture).sceneContainer()->scaleX(), 1);
    fixture.host().application().notifyDeactivated();
    EXPECT_FALSE(fixture.host().soundPlayer().isPaused());
}

TEST_F(GameGestureTest, AfterRemoveGesturesDoNothing) {
    fixture.startNewGame();
    fixture.game()->remove();
    fixture.host().pinch(640, 400, 2);
    fixture.advance(1000);
    // The navigator keeps its view after remove, so the container can still be read.
    EXPECT_DOUBLE_EQ(container().scaleX(), 1);
    EXPECT_TRUE(fixture.stage().mouseChildren());
}

}  // namespace
}  // namespace zorvi::model
