/*
 * Measures a run's time and prints its figures as text. ProcessClock notes both clocks when it is
 * made and later gives the differences, so it should be created before the work it measures.
 * Report's functions share no state and only write to the stream they are given; the frame list
 * looks up each frame's line number in the parsed script to show what was being played.
 */
#include "play/Report.h"

#include <sys/resource.h>

#include <chrono>
#include <iomanip>
#include <map>

namespace play {

ProcessClock::ProcessClock() : processorStart_(processorNow()), wallStart_(wallNow()) {}

double ProcessClock::processorSeconds() const { return processorNow() - processorStart_; }

double ProcessClock::wallSeconds() const { return wallNow() - wallStart_; }

// User and system time added together for the whole process, so with several busy threads it can
// exceed the wall time. 2 s and 500000 µs count as 2.5 s.
double ProcessClock::processorNow() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& value) { return static_cast<double>(value.tv_sec) + static_cast<double>(value.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The steady clock never jumps when the system time is set, but its epoch is arbitrary: only
// differences mean anything.
double ProcessClock::wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {

// The text of the script's line, for the frames played for it.
std::string lineText(const Script& script, int line) {
    if (line == 0) return "(the monkey's touches)";
    const auto find = [line](const std::vector<Action>& actions) -> const Action* {
        for (const Action& action : actions) {
            if (action.line == line) return &action;
        }
        return nullptr;
    };
    // Steps are searched by their own line and then their actions' lines. The lines of "in" and
    // "done" are not kept in a step, so they find nothing.
    for (const Entry& entry : script.entries) {
        if (entry.action && entry.action->line == line) return entry.action->text;
        if (!entry.step) continue;
        if (entry.step->line == line) return "step " + entry.step->title;
        if (const Action* action = find(entry.step->actions)) return action->text;
    }
    // A route's actions carry the route's own line number, so one match on the route covers them
    // all.
    for (const Route& route : script.routes) {
        if (route.line == line) return "route to " + route.scene;
    }
    return {};
}

}  // namespace

// The fixed format and two decimals set here stay on the stream, and the list of frames below
// relies on them.
void Report::frames(std::ostream& out, const FrameMeter& meter, const Script& script, std::size_t longest) {
    const FrameMeter::Figures figures = meter.figures();
    out << std::fixed << std::setprecision(2) << "frames: " << figures.frames << "; longest " << figures.longestMs
        << " ms; 99th percentile " << figures.percentile99Ms << " ms; main thread " << figures.totalMs / 1000 << " s in all\n";
    for (const FrameMeter::Frame& frame : meter.longest(longest)) {
        out << "  " << std::setw(7) << frame.ms << " ms  " << script.file << ":" << frame.line << "  " << lineText(script, frame.line)
            << "\n";
    }
}

void Report::trace(std::ostream& out, const std::vector<std::string>& lines, bool each) {
    // The map merges equal lines and sorts them by text, not by count: a, b, a gives 3 lines, 2
    // distinct.
    std::map<std::string, int> counts;
    for (const std::string& line : lines) ++counts[line];
    out << "trace: " << lines.size() << " lines, " << counts.size() << " distinct\n";
    if (!each) return;
    for (const auto& [line, count] : counts) out << "  " << std::setw(5) << count << "  " << line << "\n";
}

void Report::time(std::ostream& out, const ProcessClock& clock, double virtualSeconds) {
    out << std::fixed << std::setprecision(2) << "processor time: " << clock.processorSeconds() << " s (all threads); wall "
        << clock.wallSeconds() << " s";
    // The precision of 1 stays on the stream afterwards; time() and frames() each set their own at
    // the start.
    if (virtualSeconds > 0) out << "; virtual time played " << std::setprecision(1) << virtualSeconds << " s";
    out << "\n";
}

}  // namespace play
