// Easing curves: each maps the elapsed fraction of a tween (0 to 1) to the fraction of the way moved.
//
// Every curve gives exactly 0 at 0 and exactly 1 at 1, so that a tween starts and ends on its values.
#pragma once

namespace runtime {

class Ease {
public:
    using Function = double (*)(double progress);

    static double linear(double progress);

    static double quadraticIn(double progress);
    static double quadraticOut(double progress);
    static double quadraticInOut(double progress);

    static double cubicIn(double progress);
    static double cubicOut(double progress);
    static double cubicInOut(double progress);

    // Slow at first, fastest at the end.
    static double exponentialIn(double progress);
    static double exponentialOut(double progress);
    static double exponentialInOut(double progress);
};

}  // namespace runtime
