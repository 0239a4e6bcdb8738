// Starting a new game: cataloguing and importing the thirteen scene movies, and rasterising everything
// the first scene shows on a 1024 x 768 screen, the first frame being where the lazy rasterisation lands.
// Together they should stay under 150 ms.
//
// Movies are read once per content and kept; every run here gives each movie bytes of its own (a
// trailing comment), so that every run pays the first read, as a start of the program does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Tavik/ManagedObjectContext.h"
#include "runtime/assets/AssetManifest.h"
#include "runtime/assets/EmbeddedFiles.h"
#include "runtime/core/Errors.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/movie/DisplayClass.h"
#include "runtime/render/Renderer.h"
#include "runtime/time/VirtualTime.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/gameplay/SceneParser.h"
#include "zorvi/model/SceneObject.h"

namespace {

constexpr int SCREEN_WIDTH = 1024;
constexpr int SCREEN_HEIGHT = 768;

const std::vector<std::string> SCENES{"Scene1", "Scene2", "Scene2Pliers", "Scene3",  "Scene3Console",
                                      "Scene3Fridge", "Scene3Safe", "Scene4", "Scene4Board", "Scene5",
                                      "Scene5Yearbook", "Scene6", "Scene7"};

// The scene movies as the game's manifest lists them, with bytes that no earlier run has read.
runtime::AssetManifest freshSceneManifest() {
    static int run = 0;
    const std::string mark = "\n<!-- run " + std::to_string(++run) + " -->\n";
    std::vector<runtime::AssetManifest::Member> members;
    for (const std::string& scene : SCENES) members.push_back({scene, runtime::AssetKind::Movie, "movies/" + scene + ".svg"});
    return runtime::AssetManifest(std::move(members), [mark](const std::string& file) {
        auto bytes = runtime::EmbeddedFiles::bytes(file);
        bytes->append(mark);
        return bytes;
    });
}

// What the menu and a new game do before the first scene is shown: the catalogue of the movies' classes,
// then the scenes read from the movies one after another.
struct Startup {
    runtime::VirtualTime& time;
    runtime::AssetManifest manifest = freshSceneManifest();
    zorvi::gameplay::AssetManager assets;
    std::vector<zorvi::model::ScenePtr> scenes;

    explicit Startup(runtime::VirtualTime& clock) : time(clock) {
        assets.addEmbeddedAssets(manifest);
        time.settle();

        std::vector<zorvi::gameplay::SceneMovieClass> classes;
        for (const auto& member : manifest.members()) {
            classes.push_back([this, &member] { return manifest.movieClass(member)->instantiateContainer(); });
        }
        zorvi::gameplay::SceneParser parser(classes, SCENES, std::make_shared<Tavik::ManagedObjectContext>());
        parser.parse();
        time.settle();
        scenes = parser.scenes();
    }

    int children() const {
        int count = 0;
        for (const auto& scene : scenes) count += scene->childrenOrder()->length();
        return count;
    }

    // The first scene as its view shows it: one clip per scene object from the catalogue, scaled to the
    // screen's width; hot spots draw nothing.
    runtime::StagePtr firstSceneOnScreen() const {
        auto stage = std::make_shared<runtime::Stage>(SCREEN_WIDTH, SCREEN_HEIGHT);
        auto view = stage->addChild(std::make_shared<runtime::Sprite>());
        const auto& scene = *scenes.front();
        view->setScaleX(SCREEN_WIDTH / scene.width());
        view->setScaleY(SCREEN_WIDTH / scene.width());
        scene.objects()->each([&](const Tavik::ManagedObjectPtr& model) {
            const auto& object = static_cast<const zorvi::model::SceneObject&>(*model);
            auto picture = assets.getArbitraryAsset(object.asset().value_or("")).objectAs<runtime::DisplayClass>();
            if (!picture) throw runtime::ReferenceError("No picture " + object.asset().value_or("") + ".");
            auto clip = picture->instantiate();
            clip->setX(object.x());
            clip->setY(object.y());
            clip->setRotation(object.rotation());
            clip->setAlpha(object.alpha());
            clip->setVisible(object.visible());
            view->addChild(clip);
        });
        return stage;
    }
};

void catalogueAndParseScenes(benchmark::State& state) {
    runtime::VirtualTime time;
    int children = 0;
    for (auto _ : state) {
        Startup startup(time);
        children = startup.children();
        benchmark::DoNotOptimize(startup.scenes.data());
    }
    state.counters["scenes"] = static_cast<double>(SCENES.size());
    state.counters["children"] = children;
}
BENCHMARK(catalogueAndParseScenes)->Unit(benchmark::kMillisecond)->Iterations(10);

void rasteriseFirstScene(benchmark::State& state) {
    runtime::VirtualTime time;
    for (auto _ : state) {
        state.PauseTiming();
        auto startup = std::make_unique<Startup>(time);
        runtime::StagePtr stage = startup->firstSceneOnScreen();
        state.ResumeTiming();

        runtime::Renderer renderer;
        renderer.redraw(*stage);
        benchmark::DoNotOptimize(renderer.pixels());

        state.PauseTiming();
        stage.reset();
        startup.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(rasteriseFirstScene)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
