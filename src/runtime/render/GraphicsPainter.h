// Paints the fills and lines of a Graphics through cairo.
#pragma once

namespace runtime {

class Canvas;
class Graphics;

class GraphicsPainter {
public:
    static void paint(Canvas& canvas, const Graphics& graphics);
};

}  // namespace runtime
