// A timeline given as lists of children: frame N shows the children listed for it, back to front.
//
// The same object listed on several frames persists across them. A child may carry a placement per frame;
// without one it keeps wherever it is.
#pragma once

#include <optional>
#include <unordered_set>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Timeline.h"

namespace runtime {

class ChildFramesTimeline : public Timeline {
public:
    struct Placement {
        double x = 0;
        double y = 0;
        double scaleX = 1;
        double scaleY = 1;
        double rotation = 0;
        double alpha = 1;
    };
    struct Entry {
        DisplayObjectPtr child;
        std::optional<Placement> placement;
    };

    ChildFramesTimeline() = default;
    // Appends a frame.
    ChildFramesTimeline& addFrame(std::vector<Entry> children);
    ChildFramesTimeline& addFrame(const std::vector<DisplayObjectPtr>& children);

    int totalFrames() const override;
    void applyFrame(MovieClip& clip, int frame) override;

private:
    std::vector<std::vector<Entry>> frames_;
    std::unordered_set<const DisplayObject*> owned_;
};

}  // namespace runtime
