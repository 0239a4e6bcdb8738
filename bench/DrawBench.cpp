// Drawing a frame at 1280 x 800: a full redraw of a typical scene, a frame in which nothing changed, and
// a memcpy of one frame's pixels to measure them against.
#include <benchmark/benchmark.h>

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

void fullRedraw(benchmark::State& state) {
    auto stage = scene();
    runtime::Renderer renderer;
    renderer.redraw(*stage);
    renderer.redraw(*stage);
    for (auto _ : state) {
        renderer.redraw(*stage);
        benchmark::DoNotOptimize(renderer.pixels());
    }
}
BENCHMARK(fullRedraw)->Unit(benchmark::kMillisecond)->Repetitions(5);

void unchangedFrame(benchmark::State& state) {
    auto stage = scene();
    runtime::Renderer renderer;
    renderer.render(*stage);
    for (auto _ : state) benchmark::DoNotOptimize(renderer.render(*stage));
}
BENCHMARK(unchangedFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void frameMemcpy(benchmark::State& state) {
    std::vector<std::uint32_t> from(std::size_t(WIDTH) * HEIGHT, 0xFF102030u);
    std::vector<std::uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(frameMemcpy)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Keeps the median time per iteration of each benchmark, to print the ratios the drawing goals are stated in;
// medians, since other work on the machine slows some repetitions down.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median" && run.iterations > 0) {
                seconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& seconds = reporter.seconds;
    if (seconds.count("fullRedraw") && seconds.count("frameMemcpy") && seconds.count("unchangedFrame")) {
        std::printf("full redraw %.3f ms, memcpy of a frame %.3f ms: ratio %.2f (goal: at most 8)\n",
                    seconds["fullRedraw"] * 1e3, seconds["frameMemcpy"] * 1e3, seconds["fullRedraw"] / seconds["frameMemcpy"]);
        std::printf("unchanged frame %.3f us: %.4f %% of a full redraw (goal: under 1 %%)\n", seconds["unchangedFrame"] * 1e6,
                    100 * seconds["unchangedFrame"] / seconds["fullRedraw"]);
    }
    benchmark::Shutdown();
    return 0;
}
