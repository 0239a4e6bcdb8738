#include "runtime/time/Ease.h"

#include <cmath>

namespace runtime {

namespace {

// Each family is defined by its "in" curve; "out" is the same curve mirrored in time and distance,
// "in-out" runs the in curve over the first half and the out curve over the second.
double quadratic(double p) { return p * p; }
double cubic(double p) { return p * p * p; }
// 2^(10p) rescaled so that it starts at exactly 0 instead of 2^-10.
double exponential(double p) { return (std::exp2(10 * p) - 1) / 1023; }

template <double (*in)(double)>
double out(double p) {
    return 1 - in(1 - p);
}

template <double (*in)(double)>
double inOut(double p) {
    return p < 0.5 ? in(2 * p) / 2 : 1 - in(2 - 2 * p) / 2;
}

}  // namespace

double Ease::linear(double progress) { return progress; }

double Ease::quadraticIn(double progress) { return quadratic(progress); }
double Ease::quadraticOut(double progress) { return out<quadratic>(progress); }
double Ease::quadraticInOut(double progress) { return inOut<quadratic>(progress); }

double Ease::cubicIn(double progress) { return cubic(progress); }
double Ease::cubicOut(double progress) { return out<cubic>(progress); }
double Ease::cubicInOut(double progress) { return inOut<cubic>(progress); }

double Ease::exponentialIn(double progress) { return exponential(progress); }
double Ease::exponentialOut(double progress) { return out<exponential>(progress); }
double Ease::exponentialInOut(double progress) { return inOut<exponential>(progress); }

}  // namespace runtime
