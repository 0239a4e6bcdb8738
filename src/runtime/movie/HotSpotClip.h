// A hot spot of a movie's root: a clip of class "HotSpot" whose content is its unturned rectangle from its
// registration point, taking the pointer and never shown.
#pragma once

#include <memory>

#include "runtime/movie/SymbolClip.h"

namespace runtime {

class HotSpotClip : public SymbolClip {
public:
    static inline const std::string CLASS_NAME = "HotSpot";

    HotSpotClip(double width, double height) : SymbolClip(CLASS_NAME), area_{0, 0, width, height} {}

    Rectangle contentBounds() const override { return area_; }
    // Nothing is painted.
    Rectangle paintedBounds() const override { return {}; }
    bool contentContains(Point local) const override { return area_.contains(local); }

private:
    Rectangle area_;
};

}  // namespace runtime
