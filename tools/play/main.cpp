// The play driver: plays a script of a player's actions on the whole program, headless, on the virtual
// clock, and reports the main thread's work per frame and the processor time of the run.
//
// Usage: play [options] SCRIPT   (docs/play-driver.md; --help lists the options)
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "play/Player.h"
#include "play/Report.h"
#include "play/Script.h"
#include "play/ShellProgram.h"
#include "play/Walker.h"
#include "runtime/host/HeadlessHost.h"

namespace {

const char* const USAGE =
    "usage: play [options] SCRIPT\n"
    "Plays the script's actions on the whole program headless and reports the frames' work.\n"
    "  --screen WxH[@DPI]   the device's screen (default 1280x800@160, a phone; 1024x768@132 is a tablet)\n"
    "  --debugger           run as under a debugger: no splash\n"
    "  --data FOLDER        keep the program's stores in this folder (default: a fresh one, removed after)\n"
    "  --screenshots FOLDER where the script's screenshots go (default: the current folder), and\n"
    "                       failure.png, the screen when a play fails\n"
    "  --wait-limit MS      how long a touch waits for its target and an expectation for its fact (15000)\n"
    "  --log                print each step and action as it is played\n";

struct Arguments {
    std::string script;
    play::ShellOptions shell;
    play::PlayOptions play;
    bool log = false;
    // A failed play leaves its screen as failure.png in the screenshot folder, when one is given.
    bool screenshotOnFailure = false;
};

runtime::ScreenFacts parseScreen(const std::string& text) {
    runtime::ScreenFacts screen{0, 0, 160};
    char separator = 0;
    char at = 0;
    const int read = std::sscanf(text.c_str(), "%d%c%d%c%lf", &screen.width, &separator, &screen.height, &at, &screen.dotsPerInch);
    if (read < 3 || separator != 'x' || (read >= 4 && at != '@') || read == 4 || screen.width <= 0 || screen.height <= 0 ||
        screen.dotsPerInch <= 0) {
        throw std::invalid_argument("--screen reads WxH or WxH@DPI, not \"" + text + "\"");
    }
    return screen;
}

Arguments parse(const std::vector<std::string>& words) {
    Arguments arguments;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string& word = words[index];
        const auto value = [&]() -> const std::string& {
            if (index + 1 >= words.size()) throw std::invalid_argument(word + " needs a value");
            return words[++index];
        };
        if (word == "--screen") {
            arguments.shell.screen = parseScreen(value());
        } else if (word == "--debugger") {
            arguments.shell.debugger = true;
        } else if (word == "--data") {
            arguments.shell.dataFolder = value();
        } else if (word == "--screenshots") {
            arguments.play.screenshotFolder = value();
            arguments.screenshotOnFailure = true;
        } else if (word == "--wait-limit") {
            arguments.play.waitLimitMs = std::stod(value());
        } else if (word == "--log") {
            arguments.log = true;
        } else if (!word.empty() && word[0] == '-') {
            throw std::invalid_argument("no option " + word);
        } else if (arguments.script.empty()) {
            arguments.script = word;
        } else {
            throw std::invalid_argument("one script only");
        }
    }
    if (arguments.script.empty()) throw std::invalid_argument("no script");
    return arguments;
}

int playThrough(const Arguments& arguments, const play::Script& script) {
    const play::ProcessClock clock;
    play::ShellProgram program(arguments.shell);
    play::Player player(program, arguments.play);
    play::Walker walker(player, script, arguments.log ? &std::cout : nullptr);
    try {
        walker.playThrough();
    } catch (const play::PlayError& error) {
        std::cerr << "play: " << error.what() << "\n";
        if (arguments.screenshotOnFailure) {
            const auto file = arguments.play.screenshotFolder / "failure.png";
            program.host().screenshot(file.string());
            std::cerr << "play: the screen at the failure: " << file.string() << "\n";
        }
        return 1;
    }
    std::cout << "play: " << script.file << ": played to its end: " << walker.playedSteps() << " steps ("
              << walker.skippedSteps().size() << " done already), " << player.touches() << " touches; " << player.describeState()
              << "\n";
    play::Report::frames(std::cout, player.meter().figures(), script.file);
    play::Report::time(std::cout, clock, player.playedMs() / 1000);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
    if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) {
        std::cout << USAGE;
        return 0;
    }
    Arguments arguments;
    try {
        arguments = parse(words);
    } catch (const std::exception& error) {
        std::cerr << "play: " << error.what() << "\n" << USAGE;
        return 2;
    }
    try {
        const play::Script script = play::Script::read(arguments.script);
        return playThrough(arguments, script);
    } catch (const play::ScriptError& error) {
        std::cerr << "play: " << error.what() << "\n";
        return 2;
    }
}
