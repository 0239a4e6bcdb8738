/*
 * Gives the views their screen measures and guarded access to the skin.
 */
#include "zorvi/view/base/View.h"

#include <cmath>

#include "runtime/core/Errors.h"
#include "zorvi/util/Screen.h"

namespace zorvi::view::base {

double View::ratio() { return util::Screen::scaleRatioHorizontal(); }

double View::screenWidth() { return util::Screen::width(); }

double View::screenHeight() { return util::Screen::height(); }

double View::wholePixels(double length) { return std::round(length); }

// Throws while no skin is set, so layouts that may run earlier test skin_ first.
const model::Skin& View::skinValues() const {
    if (!skin_) throw runtime::StateError("A view's lengths are read from its skin, and it has none yet.");
    return *skin_;
}

}  // namespace zorvi::view::base
