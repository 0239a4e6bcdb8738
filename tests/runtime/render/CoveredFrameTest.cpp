// What an opaque cached raster covers (a close-up over the game, the splash over the menu) is neither painted
// nor rasterised, and the frame looks the same.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/movie/MovieFixtures.h"
#include "runtime/render/RasterCache.h"
#include "runtime/render/Renderer.h"

namespace runtime {
namespace {

class CoveredFrameTest : public ::testing::Test {
protected:
    CoveredFrameTest() {
        line->setText("Cell door");
        line->setX(20);
        line->setY(20);
        stage->addChild(line);
        // Two opaque halves, scaled, so that the picture goes through the cache and is no plain rectangle.
        cover->graphics().beginFill(0x335577);
        cover->graphics().drawRect(0, 0, 60, 80);
        cover->graphics().beginFill(0x775533);
        cover->graphics().drawRect(60, 0, 60, 80);
        cover->setScaleX(2);
        cover->setScaleY(2);
        cover->setX(-20.4);
        cover->setY(-5.3);
        stage->addChild(cover);
    }

    // Draws the frame after a change and says how many rasters it made.
    std::uint64_t rastersOfNextFrame() {
        const std::uint64_t before = renderer.rasterCache().rasterizations();
        renderer.render(*stage);
        return renderer.rasterCache().rasterizations() - before;
    }

    StagePtr stage = std::make_shared<Stage>(200, 150);
    TextFieldPtr line = std::make_shared<TextField>();
    SpritePtr cover = std::make_shared<Sprite>();
    Renderer renderer;
};

TEST_F(CoveredFrameTest, WhatLiesBeneathAnOpaqueCoverIsNeitherPaintedNorRasterised) {
    renderer.render(*stage);
    const std::uint32_t left = renderer.pixel(30, 30);
    const std::uint32_t right = renderer.pixel(150, 120);
    EXPECT_EQ(left, 0xFF335577u);
    EXPECT_EQ(right, 0xFF775533u);

    line->setText("Plate of mystery stew");
    EXPECT_EQ(rastersOfNextFrame(), 0u);
    EXPECT_EQ(renderer.pixel(30, 30), left);
    EXPECT_EQ(renderer.pixel(150, 120), right);

    // Uncovered, the line shows its new text.
    cover->setVisible(false);
    EXPECT_EQ(rastersOfNextFrame(), 1u);
    EXPECT_NE(renderer.pixel(30, 30), left);
}

TEST_F(CoveredFrameTest, WhatShowsPastACoverOrThroughItIsPainted) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the line reaching past its top edge", [this] { cover->setY(25.3); }},
        {"see-through", [this] { cover->setAlpha(0.99); }},
        {"a hole over the line",
         [this] {
             Graphics& drawing = cover->graphics();
             drawing.clear();
             drawing.beginFill(0x335577);
             drawing.drawRect(0, 0, 60, 80);
             drawing.drawRect(20, 12, 10, 6);  // even-odd: a hole
             drawing.beginFill(0x775533);
             drawing.drawRect(60, 0, 60, 80);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cover->setY(-5.3);
        cover->setAlpha(1);
        c.change();
        renderer.render(*stage);
        renderer.render(*stage);
        line->setText(line->text() + ".");
        EXPECT_EQ(rastersOfNextFrame(), 1u);
    }
}

TEST_F(CoveredFrameTest, ACoverAPixelShortOfTheFrameStillHidesWhatItCovers) {
    cover->setX(-40.6);  // its right edge at 199
    renderer.render(*stage);
    renderer.render(*stage);
    EXPECT_EQ(renderer.pixel(199, 75), 0xFFFFFFFFu);
    EXPECT_EQ(renderer.pixel(198, 75), 0xFF775533u);
    line->setText("Plate of mystery stew");
    EXPECT_EQ(rastersOfNextFrame(), 0u);
    EXPECT_EQ(renderer.pixel(199, 75), 0xFFFFFFFFu);
}

TEST(SlowCoverTest, OnItsFirstFrameASlowPictureOverTheWholeFrameHidesWhatLiesBeneath) {
    // A scene's movie over a line of text, scaled to fill the frame: its backdrop, opaque, is rasterised
    // before anything is painted, so that the line beneath is not rasterised even on the first frame.
    auto stage = std::make_shared<Stage>(200, 150);
    auto line = std::make_shared<TextField>();
    line->setText("Cell door");
    stage->addChild(line);
    auto scene = fixtures::movie("Scene.svg").createRoot();
    scene->setScaleX(150.0 / 700);
    scene->setScaleY(150.0 / 700);
    stage->addChild(scene);
    Renderer renderer;
    renderer.render(*stage);
    // The backdrop, the crate, the plank and the sign.
    EXPECT_EQ(renderer.rasterCache().rasterizations(), 4u);
}

}  // namespace
}  // namespace runtime
