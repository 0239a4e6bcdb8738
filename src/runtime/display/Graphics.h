// The vector drawing of a shape or sprite: fills (colour or bitmap) and lines, recorded as paths.
//
// The owner redraws after every change, also when a bitmap it fills with changes its pixels.
// Each beginFill, beginBitmapFill, lineStyle or endFill starts a new group of segments drawn with the fill
// and line in force; a fill closes its outlines and uses the even-odd rule. Every filled area takes the
// pointer, also one filled with alpha 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

namespace runtime {

class DisplayObject;

class Graphics {
public:
    struct Fill {
        enum class Kind { None, Color, Bitmap };
        Kind kind = Kind::None;
        std::uint32_t color = 0;  // 0xRRGGBB
        double alpha = 1;
        BitmapDataPtr bitmap;
        Matrix matrix;  // bitmap space to local space
        bool repeat = true;
        bool smooth = false;
    };
    struct Line {
        bool present = false;
        double thickness = 0;  // 0 draws a hairline
        std::uint32_t color = 0;
        double alpha = 1;
    };
    // Quadratic curves carry their control point; moves start a new outline.
    struct Segment {
        enum class Kind { Move, Line, Curve };
        Kind kind;
        Point control;
        Point to;
    };
    struct Group {
        Fill fill;
        Line line;
        std::vector<Segment> segments;
    };

    explicit Graphics(DisplayObject& owner);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();
    void beginFill(std::uint32_t color, double alpha = 1);
    void beginBitmapFill(BitmapDataPtr bitmap, const Matrix& matrix = {}, bool repeat = true, bool smooth = false);
    void endFill();
    // A thickness that is not a number turns lines off.
    void lineStyle(double thickness, std::uint32_t color = 0, double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    // Corners are quarter ellipses of ellipseWidth x ellipseHeight (ellipseHeight not a number: ellipseWidth).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth, double ellipseHeight = NAN);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    const std::vector<Group>& groups() const { return groups_; }
    bool isEmpty() const;
    // Lines included.
    Rectangle bounds() const;
    bool fillContains(Point point) const;
    // The drawing is one rectangle filled with an opaque colour and nothing else.
    bool isOpaqueRectangle() const;

private:
    void startGroup();
    Group& current();
    void append(Segment segment);
    void appendArc(Point centre, double radiusX, double radiusY, double startDegrees, double sweepDegrees, bool moveFirst);
    void changed();
    void releaseBitmaps();

    DisplayObject& owner_;
    std::vector<Group> groups_;
    Fill fill_;
    Line line_;
    Point pen_;
    bool groupOpen_ = false;
    bool singleRectangle_ = false;
};

}  // namespace runtime
