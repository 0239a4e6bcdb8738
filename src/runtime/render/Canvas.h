// A cairo context set up for one display object's content: its transform applied, with the alpha and
// bitmap smoothing the content is to be painted with.
#pragma once

#include <cairo.h>

namespace runtime {

class Canvas {
public:
    Canvas(cairo_t* context, double alpha = 1, bool smoothing = false)
        : context_(context), alpha_(alpha), smoothing_(smoothing) {}

    cairo_t* context() const { return context_; }
    double alpha() const { return alpha_; }
    // Smooth every bitmap, whatever its own flag says (an off-screen draw asked for it).
    bool smoothing() const { return smoothing_; }

private:
    cairo_t* context_;
    double alpha_;
    bool smoothing_;
};

}  // namespace runtime
