// The desktop program's command-line options: a fixed window size, screen density and processor
// architecture, so that a phone, a tablet or an ARM device can be tried on a desktop, and the platform
// flavour to play as, so that the television and the web flavours can be tried too.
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
    // One of DeviceFacts' FLAVOUR_ names; none: the game chooses tablet or mobile from the screen.
    std::optional<std::string> flavour;
    bool help = false;

    // Reads the arguments after the program's name; an ArgumentError names the first one that is wrong.
    static DesktopOptions parse(const std::vector<std::string>& arguments);
    static std::string helpText(const std::string& program);
};

}  // namespace runtime
