// Drawing a frame at 1280 x 800: a full redraw of a typical scene against a memcpy of its frame, a frame in
// which nothing changed, and the game's own screen built by the view factory (full redraw, a hover that
// changes only the description's text, which repaints only that part of the frame, and a frame in which
// nothing changed). --benchmark_repetitions=5 gives medians over five runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "GameScreen.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/RasterCache.h"
#include "runtime/render/Renderer.h"

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 800;

runtime::BitmapDataPtr picture(int width, int height, bool transparent, std::uint32_t seed) {
    auto bitmap = std::make_shared<runtime::BitmapData>(width, height, transparent, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool edge = transparent && (x < 8 || y < 8 || x >= width - 8 || y >= height - 8);
            std::uint32_t colour = ((x * 7 + seed) & 0xFF) << 16 | ((y * 5 + seed) & 0xFF) << 8 | ((x + y) & 0xFF);
            bitmap->setPixel32(x, y, (edge ? 0x40000000u : 0xFF000000u) | colour);
        }
    }
    return bitmap;
}

// One full-size backdrop, 30 pictures of 180 x 160 (every fourth turned, every third faded), three text fields.
runtime::StagePtr scene() {
    auto stage = std::make_shared<runtime::Stage>(WIDTH, HEIGHT);
    stage->addChild(std::make_shared<runtime::Bitmap>(picture(WIDTH, HEIGHT, false, 1)));
    for (int i = 0; i < 30; ++i) {
        auto bitmap = stage->addChild(std::make_shared<runtime::Bitmap>(picture(180, 160, true, std::uint32_t(i * 13)), true));
        bitmap->setX(20 + (i % 6) * 205);
        bitmap->setY(20 + (i / 6) * 150);
        if (i % 4 == 0) bitmap->setRotation(12 + i);
        if (i % 3 == 0) bitmap->setAlpha(0.6);
    }
    for (int i = 0; i < 3; ++i) {
        auto text = stage->addChild(std::make_shared<runtime::TextField>());
        text->setDefaultTextFormat({.size = 28, .color = 0xFFFFFFu, .align = runtime::TextFormatAlign::Center});
        text->setWidth(600);
        text->setWordWrap(true);
        text->setAutoSize(runtime::TextFieldAutoSize::Left);
        text->setText("The lair's door is locked from the outside; the guard has gone for coffee.");
        text->setX(340);
        text->setY(40 + i * 250);
    }
    return stage;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point& from) {
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double, std::milli>(now - from).count();
    from = now;
    return elapsed;
}

// The copy of a drawn frame to the window, as the desktop shows it; in milliseconds.
double copyFrame(const runtime::Renderer& renderer, std::vector<std::uint32_t>& window) {
    auto started = Clock::now();
    std::memcpy(window.data(), renderer.pixels(), window.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
    return millisecondsSince(started);
}

// A full redraw and the copy of its frame to the window, one after the other in each iteration: a busy
// machine slows both alike, so their ratio holds where separate runs would drift apart.
void redrawAndCopy(benchmark::State& state) {
    auto stage = scene();
    runtime::Renderer renderer;
    renderer.redraw(*stage);
    renderer.redraw(*stage);
    std::vector<std::uint32_t> window(std::size_t(WIDTH) * HEIGHT);
    std::vector<double> redraws;
    std::vector<double> copies;
    std::vector<double> ratios;
    for (auto _ : state) {
        auto started = Clock::now();
        renderer.redraw(*stage);
        benchmark::DoNotOptimize(renderer.pixels());
        redraws.push_back(millisecondsSince(started));
        copies.push_back(copyFrame(renderer, window));
        ratios.push_back(redraws.back() / copies.back());
    }
    // Medians, since other work on the machine slows some iterations down.
    state.counters["redraw_ms"] = median(redraws);
    state.counters["memcpy_ms"] = median(copies);
    state.counters["ratio"] = median(ratios);
}
BENCHMARK(redrawAndCopy)->Unit(benchmark::kMillisecond);

void unchangedFrame(benchmark::State& state) {
    auto stage = scene();
    runtime::Renderer renderer;
    renderer.render(*stage);
    for (auto _ : state) benchmark::DoNotOptimize(renderer.render(*stage));
}
BENCHMARK(unchangedFrame)->Unit(benchmark::kMicrosecond);

// The game's screen on the tablet flavour at 1280 x 800, built by the view factory from the embedded content:
// Scene1, six items with the help booklet selected and its close-up shown (argument 1; with 0 the key is
// selected, which has no close-up, so the scene shows), a line in the description bar and a dialogue box
// with a two-line text. Each iteration redraws it whole, then shows the other of two description lines as a
// hover does and draws that frame, then draws a frame with nothing changed, then copies the frame.
void gameScreen(benchmark::State& state) {
    gamescreen::GameScreen screen({"tablet", zorvi::gameplay::GameSettings::PLATFORM_TABLET, "SkinTablet", {WIDTH, HEIGHT, 132}});
    screen.pickUp({"ItemHelp", "ItemFood", "ItemKey", "ItemWatch", "ItemHook", "ItemPen"});
    screen.select(state.range(0) == 1 ? "ItemHelp" : "ItemKey");
    screen.describe("description_Scene1_door");
    screen.say("dialog_Scene2_button");
    runtime::Stage& stage = screen.host().stage();
    runtime::Renderer& renderer = screen.host().renderer();
    const std::string lines[] = {"description_Scene1_cat", "description_Scene1_door"};
    for (const std::string& line : lines) {
        screen.describe(line);
        renderer.redraw(stage);
    }
    std::vector<std::uint32_t> window(std::size_t(WIDTH) * HEIGHT);
    std::vector<double> redraws;
    std::vector<double> hovers;
    std::vector<double> unchanged;
    std::vector<double> copies;
    std::vector<double> ratios;
    std::vector<double> hoverShares;
    std::size_t next = 0;
    const std::uint64_t rastersBefore = renderer.rasterCache().rasterizations();
    for (auto _ : state) {
        auto started = Clock::now();
        renderer.redraw(stage);
        benchmark::DoNotOptimize(renderer.pixels());
        redraws.push_back(millisecondsSince(started));
        screen.describe(lines[next++ % 2]);
        renderer.render(stage);
        benchmark::DoNotOptimize(renderer.pixels());
        hovers.push_back(millisecondsSince(started));
        benchmark::DoNotOptimize(renderer.render(stage));
        unchanged.push_back(millisecondsSince(started));
        copies.push_back(copyFrame(renderer, window));
        ratios.push_back(redraws.back() / copies.back());
        hoverShares.push_back(hovers.back() / redraws.back());
    }
    state.counters["redraw_ms"] = median(redraws);
    state.counters["hover_ms"] = median(hovers);
    state.counters["memcpy_ms"] = median(copies);
    state.counters["ratio"] = median(ratios);
    state.counters["hover_share"] = median(hoverShares);
    state.counters["unchanged_us"] = median(unchanged) * 1e3;
    // Everything but the new line comes from the raster cache.
    state.counters["rasters_per_iteration"] =
        double(renderer.rasterCache().rasterizations() - rastersBefore) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(gameScreen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's figures, the median over repetitions when there are several, to print the
// drawing goals' lines at the end.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    GoalReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((single || median) && run.iterations > 0) {
                const std::string& args = run.run_name.args;
                Figures& figures = byBenchmark[run.run_name.function_name + (args.empty() ? "" : "/" + args)];
                figures.secondsPerIteration = run.real_accumulated_time / double(run.iterations);
                for (const auto& [name, counter] : run.counters) figures.counters[name] = counter.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    struct Figures {
        double secondsPerIteration = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Figures> byBenchmark;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& figures = reporter.byBenchmark;
    if (figures.count("redrawAndCopy")) {
        auto& counters = figures["redrawAndCopy"].counters;
        std::printf("full redraw %.3f ms, memcpy of its frame %.3f ms: ratio %.2f (goal: at most 8)\n",
                    counters["redraw_ms"], counters["memcpy_ms"], counters["ratio"]);
        if (figures.count("unchangedFrame")) {
            double unchanged = figures["unchangedFrame"].secondsPerIteration;
            std::printf("unchanged frame %.3f us: %.4f %% of a full redraw (goal: under 1 %%)\n", unchanged * 1e6,
                        100 * unchanged / (counters["redraw_ms"] / 1e3));
        }
    }
    for (const char* variant : {"gameScreen/1", "gameScreen/0"}) {
        if (!figures.count(variant)) continue;
        auto& counters = figures[variant].counters;
        const char* shown = std::string(variant).ends_with("1") ? "game screen with the close-up" : "game screen without it";
        std::printf("%s: full redraw %.3f ms, memcpy of its frame %.3f ms: ratio %.2f (goal: at most 8)\n", shown,
                    counters["redraw_ms"], counters["memcpy_ms"], counters["ratio"]);
        std::printf("%s: a hover that changes the description %.3f ms: %.2f of a full redraw (goal: at most 1)\n", shown,
                    counters["hover_ms"], counters["hover_share"]);
        std::printf("%s: a frame with nothing changed %.3f us: %.4f %% of a full redraw\n", shown, counters["unchanged_us"],
                    100 * counters["unchanged_us"] / 1e3 / counters["redraw_ms"]);
    }
    benchmark::Shutdown();
    return 0;
}
