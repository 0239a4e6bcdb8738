/*
 * Paints the shape by handing its recorded drawing to GraphicsPainter.
 */
#include "runtime/display/Shape.h"

#include "runtime/render/GraphicsPainter.h"

namespace runtime {

void Shape::paintContent(Canvas& canvas) const { GraphicsPainter::paint(canvas, graphics_); }

}  // namespace runtime
