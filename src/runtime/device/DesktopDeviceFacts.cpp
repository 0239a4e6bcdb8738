/*
 * Answers questions about the machine: platform macros fix the system prefix and default
 * architecture at compile time, while the debugger check reads the process status at run time.
 */
#include "runtime/device/DesktopDeviceFacts.h"

#include <fstream>
#include <sstream>

namespace runtime {

DesktopDeviceFacts::DesktopDeviceFacts(std::optional<std::string> architecture)
    : architecture_(architecture.value_or(builtArchitecture())) {}

std::string DesktopDeviceFacts::builtArchitecture() {
#if defined(__aarch64__) || defined(__arm__)
    return ARM;
#elif defined(__x86_64__)
    return "x64";
#elif defined(__i386__)
    return "x86";
#else
    return "unknown";
#endif
}

std::string DesktopDeviceFacts::operatingSystemPrefix() const {
#if defined(_WIN32)
    return "WIN";
#elif defined(__APPLE__)
    return "MAC";
#else
    return "LNX";
#endif
}

bool DesktopDeviceFacts::isDebugger() const {
    // If the file cannot be opened, the text stays empty and the answer is false.
    std::ifstream file("/proc/self/status");
    std::stringstream status;
    status << file.rdbuf();
    return statusNamesTracer(status.str());
}

bool DesktopDeviceFacts::statusNamesTracer(const std::string& status) {
    std::istringstream lines(status);
    for (std::string line; std::getline(lines, line);) {
        // Matches only at the start of a line; the label has 10 characters. Extraction skips the
        // blank after it, so 0 gives false and 4321 true.
        if (line.rfind("TracerPid:", 0) != 0) continue;
        std::istringstream value(line.substr(10));
        long tracer = 0;
        value >> tracer;
        return tracer != 0;
    }
    return false;
}

}  // namespace runtime
