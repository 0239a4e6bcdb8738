// Renders a display object into a BitmapData, for BitmapData::draw.
#pragma once

#include "runtime/display/Matrix.h"

namespace runtime {

class BitmapData;
class DisplayObject;

class OffscreenDrawing {
public:
    static void draw(BitmapData& target, const DisplayObject& source, const Matrix& matrix, bool smoothing);
};

}  // namespace runtime
