// Drawing a frame at 1280 x 800: a full redraw of a typical scene against a memcpy of its frame, and a
// frame in which nothing changed. --benchmark_repetitions=5 gives medians over five runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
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

// A full redraw and the copy of its frame to the window, as the desktop shows it, one after the other in each
// iteration: a busy machine slows both alike, so their ratio holds where separate runs would drift apart.
void redrawAndCopy(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto stage = scene();
    runtime::Renderer renderer;
    renderer.redraw(*stage);
    renderer.redraw(*stage);
    const std::size_t frameBytes = std::size_t(WIDTH) * HEIGHT * sizeof(std::uint32_t);
    std::vector<std::uint32_t> window(std::size_t(WIDTH) * HEIGHT);
    std::vector<double> redraws;
    std::vector<double> copies;
    std::vector<double> ratios;
    for (auto _ : state) {
        auto started = Clock::now();
        renderer.redraw(*stage);
        benchmark::DoNotOptimize(renderer.pixels());
        auto drawn = Clock::now();
        std::memcpy(window.data(), renderer.pixels(), frameBytes);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
        auto copied = Clock::now();
        redraws.push_back(std::chrono::duration<double, std::milli>(drawn - started).count());
        copies.push_back(std::chrono::duration<double, std::milli>(copied - drawn).count());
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
                Figures& figures = byBenchmark[run.run_name.function_name];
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
    benchmark::Shutdown();
    return 0;
}
