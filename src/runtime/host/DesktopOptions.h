// The desktop program's command-line options: a fixed window size, screen density and processor
// architecture, so that a phone, a tablet or an ARM device can be tried on a desktop.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace runtime {

struct DesktopOptions {
    std::optional<int> width;
    std::optional<int> height;
    std::optional<double> dotsPerInch;
    std::optional<std::string> architecture;
    bool help = false;

    // Reads the arguments after the program's name; an ArgumentError names the first one that is wrong.
    static DesktopOptions parse(const std::vector<std::string>& arguments);
    static std::string helpText(const std::string& program);
};

}  // namespace runtime
