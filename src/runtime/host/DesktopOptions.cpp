/*
 * Parses the desktop program's arguments into a DesktopOptions and writes its help text. The
 * parser walks the arguments once and hands each value to the reader function that a table pairs
 * with the option's name. A reader checks the whole text before it stores anything, and throws an
 * ArgumentError that quotes the bad text. Options not given stay unset, so the host can tell them
 * from chosen ones.
 */
#include "runtime/host/DesktopOptions.h"

#include <charconv>

#include "runtime/core/Errors.h"
#include "runtime/device/DeviceFacts.h"

namespace runtime {

namespace {

constexpr int MAX_SIDE = 16384;
constexpr double MAX_DOTS_PER_INCH = 2000;

// Succeeds only when the number takes up the whole text, so "12px", an empty text or a leading
// space is refused. An integer too large for int is refused through the error code.
bool readWhole(const std::string& text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool readWhole(const std::string& text, double& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The text is split at the first x: "1024x768" gives 1024 and 768, while "1x2x3" leaves "2x3" for
// the height and fails. The limits are checked before either side is stored, so width and height
// are set together.
void readSize(const std::string& text, DesktopOptions& options) {
    std::size_t cross = text.find('x');
    int width = 0;
    int height = 0;
    if (cross == std::string::npos || !readWhole(text.substr(0, cross), width) ||
        !readWhole(text.substr(cross + 1), height) || width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) {
        throw ArgumentError("Option --size needs WIDTHxHEIGHT in pixels, such as 1024x768, not \"" + text + "\".");
    }
    options.width = width;
    options.height = height;
}

void readDensity(const std::string& text, DesktopOptions& options) {
    double dotsPerInch = 0;
    // Written as !(dotsPerInch > 0) because from_chars also reads "nan", which fails every
    // comparison; dotsPerInch <= 0 would let it through. An infinite value is stopped by the upper
    // limit.
    if (!readWhole(text, dotsPerInch) || !(dotsPerInch > 0) || dotsPerInch > MAX_DOTS_PER_INCH) {
        throw ArgumentError("Option --density needs dots per inch, such as 132, not \"" + text + "\".");
    }
    options.dotsPerInch = dotsPerInch;
}

void readArchitecture(const std::string& text, DesktopOptions& options) {
    if (text.empty()) throw ArgumentError("Option --architecture needs a name, such as ARM.");
    options.architecture = text;
}

void readFlavour(const std::string& text, DesktopOptions& options) {
    // The comparison is exact, so "TV" does not match a lower-case name.
    for (const char* flavour : {DeviceFacts::FLAVOUR_TABLET, DeviceFacts::FLAVOUR_MOBILE, DeviceFacts::FLAVOUR_TV, DeviceFacts::FLAVOUR_WEB}) {
        if (text == flavour) {
            options.flavour = text;
            return;
        }
    }
    throw ArgumentError("Option --flavour needs tablet, mobile, tv or web, not \"" + text + "\".");
}

}  // namespace

// Takes both "--size 1024x768" and "--size=1024x768". A repeated option overwrites the earlier
// value, and --help only sets a flag, so a wrong argument after it still throws.
DesktopOptions DesktopOptions::parse(const std::vector<std::string>& arguments) {
    struct Valued {
        const char* name;
        void (*read)(const std::string&, DesktopOptions&);
    };
    static constexpr Valued VALUED[] = {
        {"--size", readSize}, {"--density", readDensity}, {"--architecture", readArchitecture}, {"--flavour", readFlavour}};

    DesktopOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        bool known = false;
        for (const Valued& option : VALUED) {
            std::string name = option.name;
            if (argument == name) {
                if (index + 1 == arguments.size()) throw ArgumentError("Option " + name + " needs a value.");
                // Steps over the value so that the loop does not read it as an option. Whatever
                // follows the name is the value: "--size --help" fails as a bad size.
                option.read(arguments[++index], options);
            } else if (argument.rfind(name + "=", 0) == 0) {
                // The equals sign is part of the match, so "--sizes=1" is not taken for --size. An
                // empty value, as in "--size=", reaches the reader, which refuses it.
                option.read(argument.substr(name.size() + 1), options);
            } else {
                continue;
            }
            known = true;
            break;
        }
        if (!known) throw ArgumentError("Unknown option \"" + argument + "\"; --help lists the options.");
    }
    return options;
}

std::string DesktopOptions::helpText(const std::string& program) {
    return "Usage: " + program + " [options]\n"
           "\n"
           "Options:\n"
           "  --size=WIDTHxHEIGHT    a window of this fixed size, in pixels, reported as the device's\n"
           "                         screen (default: a resizable window of 1280x800)\n"
           "  --density=DPI          report this screen density, in dots per inch\n"
           "                         (default: the display's own)\n"
           "  --architecture=NAME    report this processor architecture, such as ARM\n"
           "                         (default: the machine's own)\n"
           "  --flavour=NAME         play as this platform flavour, with its layout, input and skin:\n"
           "                         tablet, mobile, tv (the remote control: arrow keys, Enter,\n"
           "                         Space saves, C deletes the save) or web\n"
           "                         (default: tablet or mobile, chosen from the screen)\n"
           "  --help                 show this text\n"
           "\n"
           "Try a device on the desktop:\n"
           "  phone:       --size=1280x720 --density=320 --architecture=ARM\n"
           "  tablet:      --size=1024x768 --density=132 --architecture=ARM\n"
           "  television:  --flavour=tv --size=1920x1080\n"
           "  web page:    --flavour=web --size=1024x768\n";
}

}  // namespace runtime
