/*
 * Paints the sprite's own drawing through GraphicsPainter, not its children.
 */
#include "runtime/display/Sprite.h"

#include "runtime/render/GraphicsPainter.h"

namespace runtime {

void Sprite::paintContent(Canvas& canvas) const { GraphicsPainter::paint(canvas, graphics_); }

}  // namespace runtime
