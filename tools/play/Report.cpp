#include "play/Report.h"

#include <sys/resource.h>

#include <chrono>
#include <iomanip>

namespace play {

ProcessClock::ProcessClock() : processorStart_(processorNow()), wallStart_(wallNow()) {}

double ProcessClock::processorSeconds() const { return processorNow() - processorStart_; }

double ProcessClock::wallSeconds() const { return wallNow() - wallStart_; }

double ProcessClock::processorNow() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& value) { return static_cast<double>(value.tv_sec) + static_cast<double>(value.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ProcessClock::wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Report::frames(std::ostream& out, const FrameMeter::Figures& figures, const std::string& file) {
    out << std::fixed << std::setprecision(2) << "frames: " << figures.frames << "; longest " << figures.longestMs << " ms ("
        << file << ":" << figures.longestLine << "); 99th percentile " << figures.percentile99Ms << " ms; main thread "
        << figures.totalMs / 1000 << " s in all\n";
}

void Report::time(std::ostream& out, const ProcessClock& clock, double virtualSeconds) {
    out << std::fixed << std::setprecision(2) << "processor time: " << clock.processorSeconds() << " s (all threads); wall "
        << clock.wallSeconds() << " s; virtual time played " << std::setprecision(1) << virtualSeconds << " s\n";
}

}  // namespace play
