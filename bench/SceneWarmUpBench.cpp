// First showings on the phone at 1280 x 800, the whole program headless with the game's own scripts: the
// longest frame of each scene's first transition (the fade out, the swap and the fade in, from the move's
// request until it has ended), and the longest frame of a new game's start (from Play through the intro to
// the first scene drawn once it has played). Each runs cold (no picture warm-up installed: every picture
// is rasterised on the main thread when first shown) and warmed (the host's warm-up, as the program has
// it).
//
// A frame's time is the main thread's processor time from the end of one frame tick to the end of the next
// (timers, tweens, frame scripts, drawing), as the play driver measures it: on the virtual clock the
// warm-up's worker is waited for on its hand-over tick, which takes no processor time of the main thread,
// as the worker's drawing takes none in the program, where it runs during the fade. The reported time is
// the longest frame; the counters give each scene's longest frame, and main-thread rasterisations.
// --benchmark_repetitions=3 gives medians.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/MenuFlow.h"
#include "game/Scenes.h"
#include "runtime/core/Installed.h"
#include "runtime/core/Trace.h"
#include "runtime/render/RasterCache.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/SceneNavigator.h"

namespace {

using game::Scenes;
using game::testing::MenuFlow;

double threadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// The main thread's work per frame tick of the program's scheduler, measured from the end of one tick to
// the end of the next, with what a probe tells of the screen at the end of each.
class FrameClock {
public:
    struct Frame {
        double ms;
        bool probed;
    };
    using Probe = std::function<bool()>;

    explicit FrameClock(runtime::Scheduler& scheduler) : scheduler_(scheduler) {
        listener_ = scheduler.addFrameListener([this] {
            const double now = threadMs();
            frames_.push_back({now - tickEnd_, probe_ && probe_()});
            tickEnd_ = now;
        });
    }
    ~FrameClock() { scheduler_.removeFrameListener(listener_); }
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    // Starts a new measurement.
    void restart(Probe probe = {}) {
        frames_.clear();
        probe_ = std::move(probe);
        tickEnd_ = threadMs();
    }
    const std::vector<Frame>& frames() const { return frames_; }
    double longestMs() const {
        double longest = 0;
        for (const Frame& frame : frames_) longest = std::max(longest, frame.ms);
        return longest;
    }

private:
    runtime::Scheduler& scheduler_;
    runtime::FrameListenerId listener_;
    Probe probe_;
    double tickEnd_ = 0;
    std::vector<Frame> frames_;
};

// The program on a phone's screen, the menu's buttons there, with or without the host's warm-up.
struct Program {
    explicit Program(bool warmed) : flow(options()), clock(flow.host().time().scheduler()) {
        // Every save traces its flush.
        runtime::Trace::setQuiet(true);
        if (!warmed) runtime::Installed<runtime::PictureWarmUp>::uninstall(&flow.host().pictureWarmUp());
        flow.start();
    }
    static MenuFlow::Options options() {
        MenuFlow::Options options;
        options.gameScripts = true;
        return options;
    }
    std::uint64_t rasterizations() { return flow.host().renderer().rasterCache().rasterizations(); }

    MenuFlow flow;
    FrameClock clock;
};

// Every scene but the cell, where a new game starts, in an order that a player could meet them: each
// move or zoom goes to a scene not shown before.
struct Visit {
    std::string scene;
    bool zoom;
};
const std::vector<Visit>& firstVisits() {
    static const std::vector<Visit> visits{
        {Scenes::SCENE_6, false},         {Scenes::SCENE_2, true},        {Scenes::SCENE_2_PLIERS, true},
        {Scenes::SCENE_3, false},         {Scenes::SCENE_3_CONSOLE, true}, {Scenes::SCENE_3_FRIDGE, true},
        {Scenes::SCENE_3_SAFE, true},     {Scenes::SCENE_4, false},       {Scenes::SCENE_4_BOARD, true},
        {Scenes::SCENE_5, false},         {Scenes::SCENE_5_YEARBOOK, true}, {Scenes::SCENE_7, false},
    };
    return visits;
}

void firstShowings(benchmark::State& state, bool warmed) {
    std::map<std::string, double> sceneMs;
    double rasterizations = 0;
    for (auto _ : state) {
        Program program(warmed);
        program.flow.startNewGame();
        auto& navigator = *program.flow.game()->sceneNavigator();
        double longest = 0;
        const std::uint64_t before = program.rasterizations();
        for (const Visit& visit : firstVisits()) {
            program.clock.restart();
            if (visit.zoom) navigator.zoomScene(visit.scene);
            else navigator.moveToScene(visit.scene);
            while (navigator.isInTransition()) program.flow.advance(1000 / runtime::Scheduler::FRAME_RATE);
            program.flow.advance(1000 / runtime::Scheduler::FRAME_RATE);
            sceneMs[visit.scene] += program.clock.longestMs();
            longest = std::max(longest, program.clock.longestMs());
        }
        rasterizations += static_cast<double>(program.rasterizations() - before);
        state.SetIterationTime(longest / 1000);
    }
    for (const auto& [scene, ms] : sceneMs) state.counters[scene] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    state.counters["rasterisations"] = benchmark::Counter(rasterizations, benchmark::Counter::kAvgIterations);
}

void BM_FirstFrameOfEverySceneAfterAMove_Cold(benchmark::State& state) { firstShowings(state, false); }
void BM_FirstFrameOfEverySceneAfterAMove_Warmed(benchmark::State& state) { firstShowings(state, true); }
BENCHMARK(BM_FirstFrameOfEverySceneAfterAMove_Cold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstFrameOfEverySceneAfterAMove_Warmed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void newGameStart(benchmark::State& state, bool warmed) {
    double introFirstMs = 0;
    double sceneAfterIntroMs = 0;
    for (auto _ : state) {
        Program program(warmed);
        MenuFlow& flow = program.flow;
        // A player looks at the menu a moment before touching Play.
        flow.advance(1000);
        program.clock.restart([&flow] { return flow.game() && flow.game()->animationManager()->isPlaying(); });
        flow.tapButton("ButtonPlay");
        // The intro starts and ends within a tick, before the drawing: its first frame is that of the first
        // tick that ends with it playing, the first scene's that of the first tick that ends without.
        const auto& frames = program.clock.frames();
        const auto playing = [&] { return !frames.empty() && frames.back().probed; };
        while (!playing()) flow.advance(1000 / runtime::Scheduler::FRAME_RATE);
        introFirstMs += frames.back().ms;
        while (playing()) flow.advance(1000 / runtime::Scheduler::FRAME_RATE);
        sceneAfterIntroMs += frames.back().ms;
        state.SetIterationTime(program.clock.longestMs() / 1000);
    }
    state.counters["intro_first_frame_ms"] = benchmark::Counter(introFirstMs, benchmark::Counter::kAvgIterations);
    state.counters["first_scene_ms"] = benchmark::Counter(sceneAfterIntroMs, benchmark::Counter::kAvgIterations);
}

void BM_LongestFrameOfANewGamesIntro_Cold(benchmark::State& state) { newGameStart(state, false); }
void BM_LongestFrameOfANewGamesIntro_Warmed(benchmark::State& state) { newGameStart(state, true); }
BENCHMARK(BM_LongestFrameOfANewGamesIntro_Cold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongestFrameOfANewGamesIntro_Warmed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
