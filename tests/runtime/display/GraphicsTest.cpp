/*
 * Checks recorded drawing commands through the questions asked of them: whether a fill contains a
 * point, how large the drawing is, and whether it is one opaque rectangle. Each test draws through
 * the graphics of a shape, which takes its size and content version from them.
 */
#include "runtime/display/Graphics.h"

#include <gtest/gtest.h>

#include "runtime/display/Shape.h"

namespace runtime {
namespace {

TEST(GraphicsTest, FilledAreasContainTheirInsideOnly) {
    Shape shape;
    Graphics& graphics = shape.graphics();
    // The fill is fully transparent, yet its circle and rounded rectangle still contain points
    // below: hits depend on the shape, not on alpha.
    graphics.beginFill(0xFF0000, 0);
    graphics.drawCircle(50, 50, 20);
    graphics.drawRoundRect(100, 0, 60, 40, 20);
    graphics.endFill();
    // A rectangle drawn twice inside one fill cuts a hole (even-odd).
    graphics.beginFill(0x00FF00);
    graphics.drawRect(200, 0, 100, 100);
    graphics.drawRect(225, 25, 50, 50);
    graphics.endFill();
    // Lines alone take no touches.
    graphics.lineStyle(4, 0);
    graphics.moveTo(0, 200);
    graphics.lineTo(300, 200);

    struct Case {
        Point point;
        bool inside;
    };
    // (50, 69) is 19 from the circle's centre and inside its radius of 20. (65, 65) is about 21.2
    // away, outside although within the bounding box. (101, 1) falls in the cut corner, and (250,
    // 50) in the hole.
    for (const Case& c : {Case{{50, 50}, true}, Case{{50, 69}, true}, Case{{65, 65}, false}, Case{{130, 20}, true},
                          Case{{101, 1}, false}, Case{{110, 20}, true}, Case{{210, 50}, true}, Case{{250, 50}, false},
                          Case{{150, 200}, false}}) {
        EXPECT_EQ(graphics.fillContains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
}

TEST(GraphicsTest, BoundsHoldCurvesAndHalfTheLineWidth) {
    Shape shape;
    Graphics& graphics = shape.graphics();
    graphics.beginFill(0);
    graphics.drawEllipse(10, 20, 40, 30);
    Rectangle ellipse = graphics.bounds();
    EXPECT_NEAR(ellipse.x, 10, 1e-6);
    EXPECT_NEAR(ellipse.y, 20, 1e-6);
    EXPECT_NEAR(ellipse.width, 40, 1e-6);
    EXPECT_NEAR(ellipse.height, 30, 1e-6);
    graphics.clear();
    EXPECT_TRUE(graphics.bounds().isEmpty());
    graphics.lineStyle(6, 0);
    graphics.moveTo(0, 0);
    graphics.lineTo(100, 0);
    // Half of the width 6 is added on every side, ends included: x runs from -3 to 103 and y from
    // -3 to 3. The ellipse cleared above no longer counts.
    EXPECT_EQ(graphics.bounds(), (Rectangle{-3, -3, 106, 6}));
    EXPECT_EQ(shape.width(), 106);
}

TEST(GraphicsTest, OnlyASingleOpaqueRectangleCountsAsOpaque) {
    Shape shape;
    Graphics& graphics = shape.graphics();
    graphics.beginFill(0x123456);
    graphics.drawRect(0, 0, 10, 10);
    EXPECT_TRUE(graphics.isOpaqueRectangle());
    // The circle joins the same fill, so it cuts a hole in the rectangle.
    graphics.drawCircle(5, 5, 2);
    EXPECT_FALSE(graphics.isOpaqueRectangle());
    graphics.clear();
    graphics.beginFill(0x123456, 0.5);
    graphics.drawRect(0, 0, 10, 10);
    EXPECT_FALSE(graphics.isOpaqueRectangle());
}

TEST(GraphicsTest, EveryDrawingChangeGivesTheOwnerANewContentVersion) {
    Shape shape;
    auto before = shape.contentVersion();
    shape.graphics().beginFill(0);
    shape.graphics().drawRect(0, 0, 1, 1);
    EXPECT_NE(shape.contentVersion(), before);
    // Read again after drawing, so that the second comparison is about clearing alone.
    before = shape.contentVersion();
    shape.graphics().clear();
    EXPECT_NE(shape.contentVersion(), before);
}

}  // namespace
}  // namespace runtime
