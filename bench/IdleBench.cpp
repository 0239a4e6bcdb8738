// The program's empty window left alone under Xvfb: its share of one processor core and its resident
// memory. Every repetition starts the program afresh, lets it settle, then measures for --seconds
// (default 10). --benchmark_repetitions=3 gives three runs and their medians.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/host/DesktopVirtualDisplay.h"

extern char** environ;

namespace {

constexpr double SETTLE_SECONDS = 2;
double measureSeconds = 10;

// Processor time of every thread of the process, in seconds, to the nanosecond (from the scheduler's
// statistics; /proc/<pid>/stat counts in ticks of 10 ms, too coarse for an idle process).
double processorSeconds(pid_t process) {
    const std::string tasks = "/proc/" + std::to_string(process) + "/task";
    std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(tasks.c_str()), closedir);
    double seconds = 0;
    if (!folder) return seconds;
    while (dirent* entry = readdir(folder.get())) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream statistics(tasks + "/" + entry->d_name + "/schedstat");
        double nanoseconds = 0;
        if (statistics >> nanoseconds) seconds += nanoseconds / 1e9;
    }
    return seconds;
}

// A field of /proc/<pid>/status, such as VmRSS (in kB) or Threads.
double statusField(pid_t process, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) != 0) continue;
        std::istringstream value(line.substr(name.size() + 1));
        double number = 0;
        value >> number;
        return number;
    }
    return 0;
}

pid_t startProgram() {
    std::string path = ZV_BINARY_DIR "/tarnhollow";
    std::vector<char*> argv{path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t program = -1;
    int spawned = posix_spawn(&program, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? program : -1;
}

void idleWindow(benchmark::State& state) {
    static runtime::testing::DesktopVirtualDisplay display;
    for (auto _ : state) {
        pid_t program = startProgram();
        if (program < 0) {
            state.SkipWithError("the program cannot be started");
            break;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(SETTLE_SECONDS));
        const double busyBefore = processorSeconds(program);
        const auto started = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(measureSeconds));
        const double busy = processorSeconds(program) - busyBefore;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = 100 * busy / wall;
        state.counters["rss_mib"] = statusField(program, "VmRSS") / 1024;
        state.counters["threads"] = statusField(program, "Threads");
        kill(program, SIGTERM);
        int status = 0;
        waitpid(program, &status, 0);
        if (!WIFEXITED(status)) state.SkipWithError("the program did not exit on SIGTERM");
    }
}
BENCHMARK(idleWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int index = 1; index < argc; ++index) {
        std::string argument = argv[index];
        if (argument.rfind("--seconds=", 0) == 0) measureSeconds = std::atof(argument.c_str() + 10);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
