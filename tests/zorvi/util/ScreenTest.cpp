/*
 * Checks how a screen is classed as tablet or phone, the ratios for text and layout against a 640
 * x 480 design, and the scaling of a display object to cover the screen. The fixture supplies the
 * device facts and a stage, and useScreen() sets both before it calls Screen::init. Screen is used
 * through its class alone, so its setup is shared, and every test that depends on it calls
 * useScreen() first. The fill ratio is plain arithmetic and is tested without the fixture.
 */
#include "zorvi/util/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/core/Errors.h"
#include "runtime/device/HeadlessDeviceFacts.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace zorvi::util {
namespace {

using runtime::HeadlessDeviceFacts;
using runtime::ScreenFacts;

// A device screen and a display surface of its own size, with the game's design size.
class ScreenTest : public ::testing::Test {
protected:
    HeadlessDeviceFacts device;
    // Held by a shared pointer so that a test can drop the stage while Screen is still set up.
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(640, 480);

    // The facts and the stage size come before init, so that whatever it reads there is already
    // that of the new screen.
    void useScreen(ScreenFacts screen, const std::string& operatingSystem = "LNX", bool web = false) {
        device.setScreen(screen);
        device.setOperatingSystemPrefix(operatingSystem);
        stage->setStageSize(screen.width, screen.height);
        Screen::init(*stage, 640, 480, web);
    }

    // The extent comes from the drawn rectangle; a side of 0 gives an object without extent in
    // that direction.
    static std::shared_ptr<runtime::Sprite> rectangle(double width, double height) {
        auto sprite = std::make_shared<runtime::Sprite>();
        sprite->graphics().beginFill(0xFF0000);
        sprite->graphics().drawRect(0, 0, width, height);
        return sprite;
    }
};

TEST_F(ScreenTest, TabletTestTextRatioAndScaleRatioFollowTheDevice) {
    struct Case {
        const char* what;
        ScreenFacts screen;
        const char* operatingSystem;
        bool tablet;
        double textRatio;
    };
    // A tablet has width / height below 1.6 and a longer side of at least 5 inches: 1272 / 254 is
    // just over 5, 1000 / 200 exactly 5, 800 / 200 only 4. Its text ratio is the whole dpi / 132 *
    // 1.5, so 264 gives 3. The Linux and Android phones take width / 640, as in 800 / 640 = 1.25.
    // The iOS phone expects 2, where width / 640 would give 1.775.
    const Case cases[] = {
        {"a 1024 x 768 screen of 132 dpi", {1024, 768, 132}, "LNX", true, 1.5},
        {"a density with a fraction, cut", {1024, 768, 132.9}, "LNX", true, 1.5},
        {"a ratio of exactly 1.6, however large", {1280, 800, 100}, "LNX", false, 2},
        {"a ratio just below 1.6 and 5 inches", {1272, 800, 254}, "AND", true, 254 / 132.0 * 1.5},
        {"a 1280 x 720 Android phone", {1280, 720, 320}, "AND", false, 2},
        {"an upright screen passes the ratio step", {768, 1024, 132}, "AND", true, 1.5},
        {"an upright screen of any shape", {400, 2000, 100}, "LNX", true, 100 / 132.0 * 1.5},
        {"an upright phone below 5 inches", {720, 1280, 320}, "AND", false, 720 / 640.0},
        {"a longer side of exactly 5 inches", {1000, 700, 200}, "LNX", true, 200 / 132.0 * 1.5},
        {"a longer side below 5 inches", {800, 600, 200}, "LNX", false, 1.25},
        {"an iOS tablet uses the tablet rule", {2048, 1536, 264}, "IOS", true, 3},
        {"an iOS phone", {1136, 640, 326}, "IOS", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useScreen(c.screen, c.operatingSystem);
        EXPECT_EQ(Screen::isTablet(), c.tablet);
        EXPECT_EQ(Screen::isPhone(), !c.tablet);
        EXPECT_FALSE(Screen::isWeb());
        EXPECT_DOUBLE_EQ(Screen::textRatio(), c.textRatio);
        EXPECT_EQ(Screen::width(), c.screen.width);
        EXPECT_EQ(Screen::height(), c.screen.height);
        EXPECT_DOUBLE_EQ(Screen::scaleRatioHorizontal(), c.screen.width / 640.0);
        EXPECT_DOUBLE_EQ(Screen::scaleRatio(), Screen::scaleRatioHorizontal());
        EXPECT_DOUBLE_EQ(Screen::scaleRatioVertical(), c.screen.height / 480.0);
        EXPECT_EQ(Screen::originalWidth(), 640);
        EXPECT_EQ(Screen::originalHeight(), 480);
    }
}

TEST_F(ScreenTest, TheTabletExampleMeasuresAsStated) {
    useScreen({1024, 768, 132});
    EXPECT_EQ(Screen::dpi(), 132);
    EXPECT_DOUBLE_EQ(Screen::textRatio(), 1.5);
    EXPECT_DOUBLE_EQ(Screen::scaleRatioHorizontal(), 1.6);
    EXPECT_TRUE(Screen::isTablet());
}

TEST_F(ScreenTest, OffTheWebTheSizeIsTheDevicesScreenNotTheSurface) {
    useScreen({1024, 768, 132});
    // Shrinks the surface alone; a width taken from the stage would now read 300.
    stage->setStageSize(300, 200);
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(Screen::height(), 768);
    // The new size shows without another init, so it is read from the device at the time of the
    // call.
    device.setScreen({2048, 1536, 264});
    EXPECT_EQ(Screen::width(), 2048);
}

TEST_F(ScreenTest, OnTheWebTheSurfaceGivesTheSizeAndNothingIsATablet) {
    // The same screen counts as a tablet off the web, so the web flag alone makes the difference
    // here.
    useScreen({1024, 768, 132}, "LNX", true);
    stage->setStageSize(800, 600);
    EXPECT_TRUE(Screen::isWeb());
    EXPECT_FALSE(Screen::isTablet());
    EXPECT_FALSE(Screen::isPhone());
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    // The surface's 800 / 640, not the device's 1024 / 640.
    EXPECT_DOUBLE_EQ(Screen::textRatio(), 1.25);
    stage->setStageSize(1280, 960);
    EXPECT_DOUBLE_EQ(Screen::scaleRatioVertical(), 2);
    // The fixture held the owning pointer. Screen does not keep the stage alive, and it has to
    // notice the loss and throw.
    stage.reset();
    EXPECT_THROW(Screen::width(), runtime::StateError);
}

TEST(ScreenRatioTest, TheFillRatioIsTheLargerOfTheTwo) {
    // The ratios are 1280 / 100 = 12.8 and 800 / 100 = 8. The smaller one would leave part of the
    // width uncovered. For an object larger than the screen the result falls below 1.
    EXPECT_DOUBLE_EQ(Screen::calculateScaleRatioToFill(100, 100, 1280, 800), 12.8);
    EXPECT_DOUBLE_EQ(Screen::calculateScaleRatioToFill(320, 100, 1280, 800), 8);
    EXPECT_DOUBLE_EQ(Screen::calculateScaleRatioToFill(2560, 1600, 1280, 800), 0.5);
    EXPECT_DOUBLE_EQ(Screen::calculateScaleRatioToFill(1280, 800, 1280, 800), 1);
}

TEST_F(ScreenTest, FittingCoversTheScreenAndCentresOnlyWhenAsked) {
    useScreen({1280, 800, 96});
    struct Case {
        const char* what;
        double width, height, scaleX;
        bool center;
        double shownWidth, shownHeight, x, y;
    };
    // The wide object needs max(1280 / 320, 800 / 100) = 8 and becomes 2560 x 800; centred, its x
    // is (1280 - 2560) / 2 = -640. An existing scale is built on: 100 wide at scale 2 shows as
    // 200, and the ratio of 8 makes that 1600.
    const Case cases[] = {
        {"wide, left in place", 320, 100, 1, false, 2560, 800, 7, 9},
        {"wide, centred", 320, 100, 1, true, 2560, 800, -640, 0},
        {"tall, centred", 100, 200, 1, true, 1280, 2560, 0, -880},
        {"its scale counts", 100, 100, 2, false, 1600, 800, 7, 9},
        {"already covering exactly", 1280, 800, 1, false, 1280, 800, 7, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto thing = rectangle(c.width, c.height);
        thing->setScaleX(c.scaleX);
        // A place that no centring would produce, so the cases that are not centred can show that
        // the object did not move.
        thing->setX(7);
        thing->setY(9);
        Screen::fitToScreenSize(*thing, c.center);
        EXPECT_DOUBLE_EQ(thing->width(), c.shownWidth);
        EXPECT_DOUBLE_EQ(thing->height(), c.shownHeight);
        EXPECT_DOUBLE_EQ(thing->x(), c.x);
        EXPECT_DOUBLE_EQ(thing->y(), c.y);
    }
}

TEST_F(ScreenTest, FittingAThingWithoutExtentLeavesItAlone) {
    useScreen({1280, 800, 96});
    // One missing side is enough to stop the fit, since its ratio would divide by zero. Centring
    // is asked for here and must be skipped too.
    for (auto [width, height] : {std::pair{0.0, 0.0}, {0.0, 50.0}, {50.0, 0.0}}) {
        auto thing = rectangle(width, height);
        Screen::fitToScreenSize(*thing, true);
        EXPECT_EQ(thing->scaleX(), 1);
        EXPECT_EQ(thing->scaleY(), 1);
        EXPECT_EQ(thing->x(), 0);
        EXPECT_EQ(thing->y(), 0);
    }
}

}  // namespace
}  // namespace zorvi::util
