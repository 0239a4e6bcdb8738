// The optional settings of one tween: delay, easing curve, callbacks and overwriting.
#pragma once

#include <functional>

#include "runtime/time/Ease.h"

namespace runtime {

struct TweenOptions {
    using Callback = std::function<void()>;

    // Seconds to wait before the tween reads its start values and begins to move.
    double delay = 0;
    Ease::Function ease = Ease::quadraticOut;
    // After every step, the last one included.
    Callback onUpdate = nullptr;
    // Once, after the end values are set; never for a tween that was killed.
    Callback onComplete = nullptr;
    // When the tween begins: kill the running tweens of the same target that move a property of the
    // same name. Off by default: tweens of one property then run side by side.
    bool overwrite = false;
};

}  // namespace runtime
