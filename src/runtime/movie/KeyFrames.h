// The key frames of a nested instance ("1: x=0 alpha=0; 20: x=100 alpha=1"): per property, its value on
// the frames that name it, changing linearly in between and holding before the first and after the last.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/ChildFramesTimeline.h"

namespace runtime {

class KeyFrames {
public:
    using Placement = ChildFramesTimeline::Placement;

    // Frames count from 1 and rise from key to key. A FormatError with a sentence when text does not read.
    static KeyFrames parse(std::string_view text);

    bool empty() const { return keys_.empty(); }
    int lastFrame() const { return keys_.empty() ? 0 : keys_.back().frame; }
    // The placement on frame: keyed properties from the keys, the others from base.
    Placement at(int frame, const Placement& base) const;

private:
    enum Property { X, Y, SCALE_X, SCALE_Y, ROTATION, ALPHA, PROPERTY_COUNT };
    struct Key {
        int frame;
        std::array<std::optional<double>, PROPERTY_COUNT> values;
    };

    std::optional<double> valueAt(Property property, int frame) const;

    std::vector<Key> keys_;
};

}  // namespace runtime
