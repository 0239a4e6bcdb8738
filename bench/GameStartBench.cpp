// The game root on the game's own content at 1280 x 800, headless: a new game from init to its first
// scene drawn, a continued late game from its load to its scene drawn (goal for each: under 150 ms), and
// the main thread's share of one autosave of that late game (goal: under 2 ms; the disk write happens on
// the store's own thread).
//
// The catalogue is loaded before the clock runs, as the menu has it loaded before a game starts. Every run
// gets movies with bytes of their own (a trailing comment), so that it reads the scene movies and
// rasterises what it shows as a first start of the program does.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Tavik/ManagedObjectContext.h"
#include "game/EmbeddedAssets.h"
#include "game/Items.h"
#include "game/Scenes.h"
#include "game/SharedSettings.h"
#include "runtime/assets/AssetManifest.h"
#include "runtime/assets/EmbeddedFiles.h"
#include "runtime/core/Trace.h"
#include "runtime/data/LocalStore.h"
#include "runtime/host/HeadlessHost.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/gameplay/Save.h"
#include "zorvi/gameplay/SceneController.h"
#include "zorvi/model/Game.h"
#include "zorvi/util/Screen.h"
#include "zorvi/view/base/GameView.h"

namespace {

using zorvi::gameplay::GameSettings;
using zorvi::model::Game;

constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 800;

// Every save traces its flush.
const bool quiet = (runtime::Trace::setQuiet(true), true);

// One headless program: its host, a store folder of its own, and the game's catalogue on movies that no
// earlier run has read.
class Program {
public:
    Program() {
        std::string pattern = (std::filesystem::temp_directory_path() / "GameStartBench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) storeFolder_ = pattern;
        runtime::LocalStore::setRootFolder(storeFolder_);
        host_.device().setScreen({SCREEN_WIDTH, SCREEN_HEIGHT, 160});
        zorvi::util::Screen::init(host_.stage(), 640, 480, false);
    }
    ~Program() {
        runtime::LocalStore::setRootFolder({});
        std::filesystem::remove_all(storeFolder_);
    }

    runtime::HeadlessHost& host() { return host_; }

    // A fresh catalogue, loaded, and the settings of a tablet game with a plain script per scene.
    void loadCatalogue() {
        static int run = 0;
        const std::string mark = "\n<!-- run " + std::to_string(++run) + " -->\n";
        manifest_ = std::make_unique<runtime::AssetManifest>(
            game::EmbeddedAssets::manifest().members(), [mark](const std::string& file) {
                auto bytes = runtime::EmbeddedFiles::bytes(file);
                if (file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0) bytes->append(mark);
                return bytes;
            });
        assetManager_ = std::make_shared<zorvi::gameplay::AssetManager>();
        bool loaded = false;
        assetManager_->addEventListener(zorvi::gameplay::AssetManager::COMPLETE, [&](runtime::Event&) { loaded = true; });
        assetManager_->addEmbeddedAssets(*manifest_);
        while (!loaded) host_.advance(5);

        settings_ = game::SharedSettings::getSettings();
        settings_->platform = GameSettings::PLATFORM_TABLET;
        settings_->skinAsset = game::EmbeddedAssets::SKIN_TABLET;
        std::vector<zorvi::gameplay::SceneMovieClass> movies;
        std::vector<zorvi::gameplay::SceneControllerClass> scripts;
        for (const std::string& scene : game::Scenes::SCENE_NAMES) {
            const auto* member = manifest_->find(scene);
            movies.push_back([this, member] { return manifest_->movieClass(*member)->instantiateContainer(); });
            scripts.push_back([] { return std::make_shared<zorvi::gameplay::SceneController>(); });
        }
        settings_->sceneSwfClasses = movies;
        settings_->sceneControllerClasses = scripts;
    }

    // A new game root in a context of its own; its view goes on the stage on "complete".
    std::shared_ptr<Game> createGame() {
        dropGame();
        context_ = std::make_shared<Tavik::ManagedObjectContext>();
        game_ = context_->createManagedObject<Game>();
        completed_ = false;
        game_->addEventListener(Game::COMPLETE, [this](runtime::Event&) {
            completed_ = true;
            host_.stage().addChild(game_->view());
        });
        return game_;
    }
    void init() { game_->init(assetManager_, settings_, host_.stagePtr()); }
    // Runs the clock until "complete", then draws the frame.
    void completeAndDraw() {
        while (!completed_) host_.advance(1);
        benchmark::DoNotOptimize(host_.frame().pixel(SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2));
    }
    const std::shared_ptr<Game>& game() const { return game_; }

    void dropGame() {
        if (game_ && game_->view() && game_->view()->parent()) game_->view()->parent()->removeChild(game_->view());
        game_.reset();
        context_.reset();
        runtime::LocalStore::waitForPendingWrites();
    }

private:
    std::filesystem::path storeFolder_;
    runtime::HeadlessHost host_{SCREEN_WIDTH, SCREEN_HEIGHT};
    std::unique_ptr<runtime::AssetManifest> manifest_;
    std::shared_ptr<zorvi::gameplay::AssetManager> assetManager_;
    std::shared_ptr<GameSettings> settings_;
    Tavik::ManagedObjectContextPtr context_;
    std::shared_ptr<Game> game_;
    bool completed_ = false;
};

// A game far on: most items found, a close-up open over a later room, a dialogue on screen, an item
// selected. The scripts that would lead there come with the scene scripts, so the state is set directly.
void playToLateGame(Program& program) {
    program.createGame();
    program.init();
    program.completeAndDraw();
    auto& game = *program.game();
    for (std::size_t i = 0; i < game::Items::NAMES.size(); ++i) {
        if (i % 5 != 4) game.inventory()->addItem(game::Items::NAMES[i], true);
    }
    for (std::size_t i = 0; i < game::Items::NAMES.size(); i += 5) game.inventory()->removeItem(game::Items::NAMES[i]);
    game.sceneNavigator()->moveToScene(game::Scenes::SCENE_3, false);
    game.sceneNavigator()->zoomScene(game::Scenes::SCENE_3_SAFE, false);
    game.dialogManager()->addLine("dialog_Scene3Safe_safeLocked");
    game.dialogManager()->showLines();
    game.inventory()->selectItem(game::Items::ITEM_PLIERS);
    program.host().advance(1000);
    game.save();
    runtime::LocalStore::waitForPendingWrites();
}

void BM_NewGameFromInitToTheFirstSceneDrawn(benchmark::State& state) {
    Program program;
    for (auto _ : state) {
        state.PauseTiming();
        program.loadCatalogue();
        program.createGame();
        state.ResumeTiming();
        program.init();
        program.completeAndDraw();
    }
}
BENCHMARK(BM_NewGameFromInitToTheFirstSceneDrawn)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ContinueALateGameToItsSceneDrawn(benchmark::State& state) {
    Program program;
    for (auto _ : state) {
        state.PauseTiming();
        program.loadCatalogue();
        playToLateGame(program);
        // The next run of the program: movies that it has not read or drawn yet.
        program.loadCatalogue();
        auto& game = *program.createGame();
        state.ResumeTiming();
        zorvi::gameplay::Save::loadGameSave(game, game::SharedSettings::SAVE_LOCATION);
        program.init();
        program.completeAndDraw();
    }
}
BENCHMARK(BM_ContinueALateGameToItsSceneDrawn)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OneAutosaveOfALateGameOnTheMainThread(benchmark::State& state) {
    Program program;
    program.loadCatalogue();
    playToLateGame(program);
    auto& game = *program.game();
    for (auto _ : state) game.save();
    runtime::LocalStore::waitForPendingWrites();
}
BENCHMARK(BM_OneAutosaveOfALateGameOnTheMainThread)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
