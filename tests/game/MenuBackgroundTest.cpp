// The menu background: the picture pinned top left over the whole screen, the promotion tile's place and
// its animation on the frame ticks, and the links the tile and the logo open.
#include "game/MenuBackground.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ShellTestHost.h"
#include "game/ShellMovie.h"
#include "game/Sponsor.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Bitmap.h"

namespace game {
namespace {

// The tile's resting scale on a 1280-pixel-wide screen: 0.7 x 1280 / 640.
constexpr double RESTING_SCALE = 1.4;
// The promotion picture is 180 x 180.
constexpr double PICTURE_SIZE = 180;

class MenuBackgroundTest : public ::testing::Test {
protected:
    // A background as the program makes it, started at the given time of the virtual clock.
    std::shared_ptr<MenuBackground> makeBackground(double startTime) {
        shell.host().advance(startTime - shell.host().time().now());
        auto background = shell.stage().addChild(std::make_shared<MenuBackground>());
        background->backgroundBitmap(ShellMovie::bitmap(ShellMovie::MENU_BACKGROUND_BITMAP));
        background->promoLink(Sponsor::GOOGLE_PLAY_PROMO_GAME_LINK());
        background->promoGameBitmap(ShellMovie::bitmap(ShellMovie::LUMENFOLD_BITMAP));
        return background;
    }

    static runtime::DisplayObjectPtr tileOf(const MenuBackground& background) {
        return background.getChildAt(background.numChildren() - 1);
    }

    testing::ShellTestHost shell;
};

TEST_F(MenuBackgroundTest, ThePictureCoversTheScreenFromItsTopLeftCorner) {
    const auto background = makeBackground(0);
    ASSERT_EQ(background->numChildren(), 2);
    const auto picture = std::dynamic_pointer_cast<runtime::Bitmap>(background->getChildAt(0));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->smoothing());
    const runtime::Rectangle shown = shell.onStage(*picture);
    EXPECT_EQ(shown.x, 0);
    EXPECT_EQ(shown.y, 0);
    // 1050 x 700 on 1280 x 800: the width decides and the bottom is cropped.
    EXPECT_NEAR(shown.width, 1280, 0.5);
    EXPECT_GE(shown.height, 800);
    // The picture is its art to the edge: a stroke whose size is overstated past the art's right edge
    // would leave a strip of the stage showing there.
    shell.host().advance(100);
    for (int y : {0, 260, 512, 799}) {
        EXPECT_EQ(shell.host().pixel(1279, y) >> 24, 0xFFu) << "y = " << y;
        EXPECT_NE(shell.host().pixel(1279, y), 0xFFFFFFFFu) << "y = " << y;
    }
}

TEST_F(MenuBackgroundTest, TheTilePulsesToItsLargestAt392AndRestsFrom785) {
    struct Case {
        double t;  // milliseconds since the background was made, at a frame tick
        double scale;
        double rotation;
    };
    const Case cases[] = {
        {200, RESTING_SCALE + 0.12 * 200 / 392, 10 * std::sin(16 * 0.2)},
        {392, RESTING_SCALE + 0.12, 10 * std::sin(16 * 0.392)},
        {600, RESTING_SCALE + 0.12 * (784 - 600) / 392.0, 10 * std::sin(16 * 0.6)},
        {785, RESTING_SCALE, 0},
        {2000, RESTING_SCALE, 0},
        {2500 + 392, RESTING_SCALE + 0.12, 10 * std::sin(16 * 0.392)},
    };
    for (const Case& expected : cases) {
        // Started so that a frame tick falls exactly t ms later: ticks come every 1000/30 ms from 0, so every
        // whole 100 ms has one.
        const double tick = 100 * std::ceil((shell.host().time().now() + expected.t) / 100);
        const auto background = makeBackground(tick - expected.t);
        shell.host().advance(expected.t);
        const auto tile = tileOf(*background);
        EXPECT_NEAR(tile->scaleX(), expected.scale, 1e-9) << "t = " << expected.t;
        EXPECT_NEAR(tile->scaleY(), expected.scale, 1e-9) << "t = " << expected.t;
        EXPECT_NEAR(tile->rotation(), expected.rotation, 1e-9) << "t = " << expected.t;
        shell.stage().removeChild(background);
    }
}

TEST_F(MenuBackgroundTest, TheRestingTileKeepsThirtyPixelsFromTheLeftAndBottomAndOpensItsStorePage) {
    const auto background = makeBackground(15);
    shell.host().advance(785);  // the tick at 800 ms: p = 785, at rest
    const auto tile = tileOf(*background);
    ASSERT_EQ(tile->rotation(), 0);
    const runtime::Rectangle shown = shell.onStage(*tile);
    EXPECT_NEAR(shown.x, 30, 1e-6);
    EXPECT_NEAR(shown.bottom(), 800 - 30, 1e-6);
    EXPECT_NEAR(shown.width, PICTURE_SIZE * RESTING_SCALE, 1e-6);

    // The link is read when the tile is touched, not when the picture was set.
    background->promoLink("https://sponsor.example/store/other");
    shell.tapOn(*tile);
    EXPECT_EQ(shell.host().browser().opened(), std::vector<std::string>{"https://sponsor.example/store/other"});
}

TEST_F(MenuBackgroundTest, ADevelopersLogoStandsBottomLeftAndTheTileAboveIt) {
    const auto background = makeBackground(0);
    background->veldtGroveLogoBitmap(std::make_shared<runtime::BitmapData>(100, 50, false, 0xFF336699));
    ASSERT_EQ(background->numChildren(), 3);
    const auto logo = std::dynamic_pointer_cast<runtime::Sprite>(background->getChildAt(1));
    ASSERT_TRUE(logo);
    EXPECT_TRUE(logo->showsHandCursor());
    const runtime::Rectangle shown = shell.onStage(*logo);
    EXPECT_NEAR(shown.x, 20, 1e-9);
    EXPECT_NEAR(shown.bottom(), 800 - 20, 1e-9);
    EXPECT_NEAR(shown.width, 100 * 0.7 * 2, 1e-9);
    EXPECT_EQ(tileOf(*background)->className(), "Sprite");
}

}  // namespace
}  // namespace game
