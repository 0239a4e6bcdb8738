// The root of the shown tree: its size, frame rate and layout settings, and the entry of all input.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/StageInput.h"

namespace runtime {

enum class StageScaleMode { NoScale, ShowAll, ExactFit, NoBorder };
enum class StageAlign { Center, TopLeft };

class Stage : public DisplayObjectContainer {
public:
    // Sent to the stage when the pointer leaves it.
    static inline const std::string MOUSE_LEAVE = "mouseLeave";
    static constexpr double FRAME_RATE = 30;

    Stage(int width, int height);

    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }
    // Set by the host when its window or screen changes size.
    void setStageSize(int width, int height);

    double frameRate() const { return FRAME_RATE; }
    StageScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(StageScaleMode mode) { scaleMode_ = mode; }
    StageAlign align() const { return align_; }
    void setAlign(StageAlign align) { align_ = align; }

    // Pointer, key and gesture input in stage coordinates, as a host receives it.
    StageInput& input() { return input_; }

    // One frame tick for every display object (see DisplayObject::broadcastFrame).
    void frameTick();

    std::string className() const override { return "Stage"; }

private:
    int stageWidth_;
    int stageHeight_;
    StageScaleMode scaleMode_ = StageScaleMode::ShowAll;
    StageAlign align_ = StageAlign::Center;
    StageInput input_{*this};
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace runtime
