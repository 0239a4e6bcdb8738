// The program's start, each run a process of its own so that every run reads the movies afresh: the time
// from the process's start to the first splash frame drawn and to the menu's buttons built (the splash
// covers them), and the peak resident memory from the start through a new game's first scene. Goals at
// 1280 x 800: both times under 300 ms, the memory under 120 MB.
//
// The program runs headless on a clock that follows real time (frame ticks every 33 ms, loads finishing on
// the ticks they finish on), with a fresh store folder (no save, so Play starts at once). The time of a
// run is the time to the buttons; splash_ms, buttons_ms, scene_ms (to the first scene drawn once the
// intro has played) and peak_MB are counters, averaged over the runs. --benchmark_repetitions=5 gives
// medians.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/MarlowickSplash.h"
#include "game/MenuFlow.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/model/Game.h"

extern char** environ;

namespace {

constexpr const char* CHILD_FLAG = "--menu-start-child";

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Peak resident memory of this process, in kB.
double peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
    }
    return 0;
}

// One start of the program, measured from the moment its parent started the process.
int runChild(double startedMs) {
    using game::testing::MenuFlow;
    MenuFlow::Options options;
    options.screen = {1280, 800, 160};
    options.debugger = false;
    options.gameScripts = true;
    MenuFlow flow(options);
    auto& host = flow.host();
    // The virtual clock follows real time, as the program's clock does.
    const double clockStart = nowMs() - host.time().now();
    const auto runUntil = [&](const std::function<bool()>& done) {
        while (!done()) host.advance(std::max(0.0, nowMs() - clockStart - host.time().now()));
    };

    flow.open();
    host.frame();
    const double splashMs = nowMs() - startedMs;
    runUntil([&] { return flow.menu().buttons() != nullptr; });
    const double buttonsMs = nowMs() - startedMs;

    flow.tap(*flow.menu().splash()->marlowick());
    runUntil([&] { return flow.menu().splash() == nullptr; });
    flow.tapButton("ButtonPlay");
    runUntil([&] { return flow.gameShown() && !flow.game()->animationManager()->isPlaying(); });
    host.frame();
    const double sceneMs = nowMs() - startedMs;
    std::printf("%f %f %f %f\n", splashMs, buttonsMs, sceneMs, peakResidentKiB());
    return 0;
}

struct Start {
    double splashMs = 0;
    double buttonsMs = 0;
    double sceneMs = 0;
    double peakKiB = 0;
};

bool startOnce(Start& start) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string started = std::to_string(nowMs());
    std::vector<char*> arguments{const_cast<char*>("/proc/self/exe"), const_cast<char*>(CHILD_FLAG),
                                 const_cast<char*>(started.c_str()), nullptr};
    pid_t child = -1;
    const int failed = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        return false;
    }
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::istringstream figures(text.substr(text.find_last_of('\n', text.size() - 2) + 1));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           static_cast<bool>(figures >> start.splashMs >> start.buttonsMs >> start.sceneMs >> start.peakKiB);
}

void BM_MenuStart(benchmark::State& state) {
    Start total;
    for (auto _ : state) {
        Start start;
        if (!startOnce(start)) {
            state.SkipWithError("The program's start failed.");
            return;
        }
        state.SetIterationTime(start.buttonsMs / 1000);
        total.splashMs += start.splashMs;
        total.buttonsMs += start.buttonsMs;
        total.sceneMs += start.sceneMs;
        total.peakKiB += start.peakKiB;
    }
    const auto average = [&](double sum) { return benchmark::Counter(sum, benchmark::Counter::kAvgIterations); };
    state.counters["splash_ms"] = average(total.splashMs);
    state.counters["buttons_ms"] = average(total.buttonsMs);
    state.counters["scene_ms"] = average(total.sceneMs);
    state.counters["peak_MB"] = average(total.peakKiB / 1024);
}
BENCHMARK(BM_MenuStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], CHILD_FLAG) == 0) return runChild(std::stod(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
