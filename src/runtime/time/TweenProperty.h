// A numeric property given by its getter and setter, and the value a tween moves it to.
#pragma once

#include <functional>
#include <string>

namespace runtime {

struct TweenProperty {
    // Tells properties of one target apart when a tween overwrites another.
    std::string name;
    std::function<double()> get;
    std::function<void(double)> set;
    double end = 0;
};

}  // namespace runtime
