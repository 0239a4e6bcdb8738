// Where a player can touch a shown thing: a point inside its on-screen bounds at which a touch reaches it
// (it or something inside it takes the touch), or why there is none -- it is not on the screen, it or a
// container above it is hidden, it takes no touches, or other things cover all of it.
#pragma once

#include <optional>
#include <string>

#include "runtime/display/Point.h"

namespace runtime {
class DisplayObject;
class Stage;
}  // namespace runtime

namespace play {

struct Reach {
    std::optional<runtime::Point> point;
    std::string why;

    // The centre of the target's visible part first, then points spread over it.
    static Reach of(runtime::Stage& stage, const runtime::DisplayObject& target);
    // Whether a touch at the point reaches the target.
    static bool reachesAt(runtime::Stage& stage, const runtime::DisplayObject& target, runtime::Point at);
    // "ClassName \"name\"" of what a touch at the point reaches, with its containers.
    static std::string describeAt(runtime::Stage& stage, runtime::Point at);
    // The object and its name, for messages.
    static std::string describe(const runtime::DisplayObject& object);
};

}  // namespace play
