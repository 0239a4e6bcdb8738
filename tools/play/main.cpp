// The play driver: plays a script of a player's actions on the whole program, headless, on the virtual
// clock, and reports the main thread's work per frame and the processor time of the run.
//
// Usage: play [options] SCRIPT   (docs/play-driver.md; --help lists the options)
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "play/EveryStep.h"
#include "play/Monkey.h"
#include "play/Player.h"
#include "play/Report.h"
#include "play/Script.h"
#include "play/ShellProgram.h"
#include "play/Walker.h"
#include "runtime/core/Trace.h"
#include "runtime/host/HeadlessHost.h"

namespace {

// The defaults named here are plain text; those of the shard, seed and frame count are set in
// Arguments and the screen's in ShellOptions, so a change there has to be made here too.
const char* const USAGE =
    "usage: play [options] SCRIPT\n"
    "Plays the script's actions on the whole program headless and reports the frames' work.\n"
    "Modes (one of):\n"
    "  (none)               play the script through\n"
    "  --every-step         save at every moment of the walk, and finish the game from each save\n"
    "  --shard K/N          with --every-step: finish only the saves numbered K modulo N (0/1)\n"
    "  --monkey TOUCHES     the script's opening, then random touches (--seed S, default 1), then the walk\n"
    "                       finished from where they left the game\n"
    "Options:\n"
    "  --screen WxH[@DPI]   the device's screen (default 1280x800@160, a phone; 1024x768@132 is a tablet)\n"
    "  --debugger           run as under a debugger: no splash\n"
    "  --flavour NAME       play as that flavour: tablet, mobile, tv or web (default: the menu's choice)\n"
    "  --keys               the game's own touches by the remote's keys (the television's way)\n"
    "  --data FOLDER        keep the program's stores in this folder (default: a fresh one, removed after)\n"
    "  --screenshots FOLDER where the script's screenshots go (default: the current folder), and\n"
    "                       failure.png, the screen when a play fails\n"
    "  --wait-limit MS      how long a touch waits for its target and an expectation for its fact (15000)\n"
    "  --frames N           list the N longest frames with their script lines (5)\n"
    "  --log                print each step and action as it is played, and every line of the trace\n";

// The modes exclude each other; when the command line names both --every-step and --monkey, the
// later one wins.
enum class Mode { Play, EveryStep, Monkey };

// Holds the defaults until parse() overwrites them. The shell part goes to each program that is
// built, the play part to the player.
struct Arguments {
    Mode mode = Mode::Play;
    int shard = 0;
    int shards = 1;
    int monkeyTouches = 10000;
    unsigned seed = 1;
    std::string script;
    play::ShellOptions shell;
    play::PlayOptions play;
    bool log = false;
    std::size_t longestFrames = 5;
    // A failed play leaves its screen as failure.png in the screenshot folder, when one is given.
    bool screenshotOnFailure = false;
};

// Takes the count of fields read as the test of the form: "1024x768" reads 3 and keeps 160 dpi,
// "1024x768@132" reads 5. A count of 4 means an @ without a number after it, which is refused, as
// are sizes or densities of zero or less. The format's types must match the fields of ScreenFacts.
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

// Reads the words from left to right, so a repeated option keeps its last value and the script may
// stand before, between or after the options. Every refusal is an exception, which main() turns
// into the message, the usage and exit status 2.
Arguments parse(const std::vector<std::string>& words) {
    Arguments arguments;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string& word = words[index];
        // Moves the index on to the value, so the loop does not read it again as an option. The
        // reference to the option's own word stays where it was, and the message therefore names
        // the option.
        const auto value = [&]() -> const std::string& {
            if (index + 1 >= words.size()) throw std::invalid_argument(word + " needs a value");
            return words[++index];
        };
        if (word == "--screen") {
            arguments.shell.screen = parseScreen(value());
        } else if (word == "--debugger") {
            arguments.shell.debugger = true;
        } else if (word == "--flavour") {
            arguments.shell.flavour = value();
        } else if (word == "--keys") {
            arguments.play.byKeys = true;
        } else if (word == "--data") {
            arguments.shell.dataFolder = value();
        } else if (word == "--screenshots") {
            arguments.play.screenshotFolder = value();
            // The flag is separate from the folder because the folder has a default: without the
            // option, script screenshots still have a place to go, but a failure leaves no
            // picture.
            arguments.screenshotOnFailure = true;
        } else if (word == "--wait-limit") {
            // The standard conversions throw on text that is no number or is out of range, and
            // main() reports that like any other bad argument.
            arguments.play.waitLimitMs = std::stod(value());
        } else if (word == "--every-step") {
            arguments.mode = Mode::EveryStep;
        } else if (word == "--shard") {
            const std::string shard = value();
            // Both numbers must be read and K must lie below N: 2/4 passes, 4/4 does not.
            // everyStep() divides by N, so a value below 1 may not get through.
            if (std::sscanf(shard.c_str(), "%d/%d", &arguments.shard, &arguments.shards) != 2 || arguments.shards < 1 ||
                arguments.shard < 0 || arguments.shard >= arguments.shards) {
                throw std::invalid_argument("--shard reads K/N with 0 <= K < N, not \"" + shard + "\"");
            }
        } else if (word == "--monkey") {
            arguments.mode = Mode::Monkey;
            arguments.monkeyTouches = std::stoi(value());
        } else if (word == "--seed") {
            arguments.seed = static_cast<unsigned>(std::stoul(value()));
        } else if (word == "--log") {
            arguments.log = true;
        } else if (word == "--frames") {
            arguments.longestFrames = std::stoul(value());
        } else if (!word.empty() && word[0] == '-') {
            // Has to stay behind all the known options, since it refuses whatever still begins
            // with a dash; only then may a word be taken as the script.
            throw std::invalid_argument("no option " + word);
        } else if (arguments.script.empty()) {
            arguments.script = word;
        } else {
            throw std::invalid_argument("one script only");
        }
    }
    // Can be judged only after the last word, as the script has no fixed place.
    if (arguments.script.empty()) throw std::invalid_argument("no script");
    return arguments;
}

// The failure's message, and the screen at the failure where screenshots are asked for.
int failed(const Arguments& arguments, play::Program& program, const std::string& message) {
    std::cerr << "play: " << message << "\n";
    if (arguments.screenshotOnFailure) {
        const auto file = arguments.play.screenshotFolder / "failure.png";
        // The program must still be alive here, which is why the callers catch the error inside
        // the scope of the program.
        program.host().screenshot(file.string());
        std::cerr << "play: the screen at the failure: " << file.string() << "\n";
    }
    // Handed on by the callers as the process's exit status for a play that failed.
    return 1;
}

// The clock is made first, so the processor time includes building the program. The player keeps a
// reference to the program, and the walker to the player and the script, so the order of
// declaration also gives the right order of destruction.
int playThrough(const Arguments& arguments, const play::Script& script) {
    const play::ProcessClock clock;
    play::ShellProgram program(arguments.shell);
    play::Player player(program, arguments.play);
    play::Walker walker(player, script, arguments.log ? &std::cout : nullptr);
    try {
        walker.playThrough();
    } catch (const play::PlayError& error) {
        return failed(arguments, program, error.what());
    }
    std::cout << "play: " << script.file << ": played to its end: " << walker.playedSteps() << " steps ("
              << walker.skippedSteps().size() << " done already), " << player.touches() << " touches (" << player.touchesInGame()
              << " in the game), " << player.keys() << " keys, " << player.advertsClosed() << " adverts closed; "
              << player.describeState() << "\n";
    play::Report::frames(std::cout, player.meter(), script, arguments.longestFrames);
    // The player counts in milliseconds; the report is given a thousandth of that, the seconds.
    play::Report::time(std::cout, clock, player.playedMs() / 1000);
    return 0;
}

// Three phases on one player: the script's opening, the random touches, then the walk from
// wherever those left the game. The same seed is passed on and printed, so a failing run can be
// asked for again.
int monkey(const Arguments& arguments, const play::Script& script) {
    const play::ProcessClock clock;
    play::ShellProgram program(arguments.shell);
    play::Player player(program, arguments.play);
    play::Walker walker(player, script, arguments.log ? &std::cout : nullptr);
    play::Monkey monkey(player, arguments.seed);
    // Names the phase under way, so a failure reads for instance "the walk from there fails: ..."
    // followed by the reason.
    std::string stage = "the opening";
    try {
        walker.playOpening();
        stage = "the monkey";
        monkey.touch(arguments.monkeyTouches);
        // Printed before the walk begins, so the state the monkey left is known even if the walk
        // then fails.
        std::cout << "play: " << arguments.monkeyTouches << " monkey touches (seed " << arguments.seed << ") left: " << player.describeState()
                  << "\n  by aim:";
        for (const auto& [kind, touches] : monkey.touchesByKind()) std::cout << " " << kind << " " << touches << ";";
        std::cout << "\n";
        stage = "the walk from there";
        walker.finish();
    } catch (const play::PlayError& error) {
        return failed(arguments, program, stage + " fails: " + error.what());
    }
    // The opening plays no steps, so the skipped ones were all found done during finish(), after
    // the random touches.
    std::cout << "play: the walk from there finished the game: " << walker.playedSteps() << " steps played, "
              << walker.skippedSteps().size() << " done by the monkey\n";
    play::Report::frames(std::cout, player.meter(), script, arguments.longestFrames);
    play::Report::time(std::cout, clock, player.playedMs() / 1000);
    return 0;
}

// Records one walk with its saves, then finishes the game from this shard's part of them. Programs
// are built by the factory given to the run, not held here, so a failure is reported without a
// screenshot.
int everyStep(const Arguments& arguments, const play::Script& script) {
    const play::ProcessClock clock;
    play::EveryStep::Options options;
    options.play = arguments.play;
    options.shard = arguments.shard;
    options.shards = arguments.shards;
    options.log = arguments.log ? &std::cout : nullptr;
    play::ShellOptions shell = arguments.shell;
    // Without a given folder each program makes a fresh one and removes it at its end; a shared
    // one would let the programs overwrite each other's saves.
    shell.dataFolder.reset();
    // The factory refers to the local shell options, so these must outlive the run.
    play::EveryStep run(script, [&shell] { return std::make_unique<play::ShellProgram>(shell); }, options);
    try {
        run.record();
    } catch (const play::PlayError& error) {
        std::cerr << "play: the walk itself fails: " << error.what() << "\n";
        return 1;
    }
    const std::size_t saves = run.saves().size();
    // The number of saves whose index modulo N is K. Of 10 saves in 4 shards, each gets 10 / 4 =
    // 2, and the remainder of 2 gives one more to shards 0 and 1: shard 1 has 1, 5 and 9, shard 3
    // has 3 and 7.
    const std::size_t mine = saves / static_cast<std::size_t>(arguments.shards) +
                             (static_cast<std::size_t>(arguments.shard) < saves % static_cast<std::size_t>(arguments.shards) ? 1 : 0);
    std::cout << "play: " << script.file << ": saved at " << run.moments() << " moments (" << run.momentsInsideWaits()
              << " inside waits): " << saves << " distinct saves; finishing " << mine << " of them (shard "
              << arguments.shard << "/" << arguments.shards << ")\n";
    const std::vector<play::EveryStep::Failure> failures = run.finishAll();
    for (const play::EveryStep::Failure& failure : failures) {
        std::cerr << "play: the save " << failure.moment << " does not finish: " << failure.error << "\n";
    }
    // The subtraction is unsigned and so relies on at most one failure for each save of this
    // shard.
    std::cout << "play: " << mine - failures.size() << " of " << mine << " saves finished the game\n";
    play::Report::time(std::cout, clock, 0);
    // One unfinished save is enough to fail the whole run.
    return failures.empty() ? 0 : 1;
}

}  // namespace

// The exit status is 0 for a play that succeeded, 1 for one that failed, and 2 for bad arguments
// or a script error.
int main(int argc, char** argv) {
    // Skips the program's name; with an argc of 0 the range is empty instead of starting past its
    // end.
    const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
    // Help is given only when asked for alone; beside other words parse() refuses it as an unknown
    // option.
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
    // The game's soft warnings are counted and listed at the end rather than mixed into the report.
    const runtime::Trace::Capture trace;
    int status = 0;
    try {
        // Read inside the try, so a script that cannot be read ends with status 2 before any
        // program is built.
        const play::Script script = play::Script::read(arguments.script);
        switch (arguments.mode) {
            case Mode::Play: status = playThrough(arguments, script); break;
            case Mode::EveryStep: status = everyStep(arguments, script); break;
            case Mode::Monkey: status = monkey(arguments, script); break;
        }
    } catch (const play::ScriptError& error) {
        std::cerr << "play: " << error.what() << "\n";
        return 2;
    }
    // The last argument is true for a logged run and also after a failure, when the trace may help
    // to explain it.
    play::Report::trace(std::cout, trace.lines(), arguments.log || status != 0);
    // Before the sanitizers' leak check, which ends the process on its own.
    std::cout.flush();
    return status;
}
