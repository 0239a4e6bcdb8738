/*
 * Holds the stage's size, never below zero, marks the stage for redrawing when a size is set, and
 * passes frame ticks on.
 */
#include "runtime/display/Stage.h"

#include <algorithm>

namespace runtime {

Stage::Stage(int width, int height) : stageWidth_(std::max(width, 0)), stageHeight_(std::max(height, 0)) {
    setName("stage");
    stage_ = this;
}

void Stage::setStageSize(int width, int height) {
    stageWidth_ = std::max(width, 0);
    stageHeight_ = std::max(height, 0);
    markNeedsRedraw();
}

void Stage::frameTick() { broadcastFrame(); }

}  // namespace runtime
