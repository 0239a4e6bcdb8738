// Plays the television flavour of the game headless at 1920 x 1080 with the remote control's keys only,
// and renders it to PNG files so that it can be checked by eye: the cursor on a scene object, on an item
// in the column, and the screen while a dialogue and while a modal question are open (the marks and the
// cursor are hidden then). With --marks it lists, for every scene in its start state, the focus marks and
// the mark each arrow reaches from each, found by pressing the keys, and the marks that no key reaches
// from the one selected on arrival, and ends with status 1 when there is one.
//
// The scenes run with the settings' scripts; while the game has none, each scene runs a plain one and
// shows every child of its movie, so that a key that would take or move only says its lines.
//
// Usage: tvshots [--marks] <output folder>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Tavik/ManagedObjectContext.h"
#include "game/EmbeddedAssets.h"
#include "game/Scenes.h"
#include "game/SharedSettings.h"
#include "runtime/core/Errors.h"
#include "runtime/data/LocalStore.h"
#include "runtime/host/HeadlessHost.h"
#include "zorvi/event/HighlightsEvent.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/gameplay/KeyboardHighlights.h"
#include "zorvi/gameplay/ModalManager.h"
#include "zorvi/gameplay/SceneController.h"
#include "zorvi/model/DialogManager.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/util/Screen.h"
#include "zorvi/view/base/GameView.h"

namespace {

using zorvi::gameplay::KeyboardHighlights;
using zorvi::gameplay::SceneHighlights;

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;
// A cursor move, and one frame more for it to be drawn.
constexpr double CURSOR_MOVE_MS = SceneHighlights::NAVIGATOR_TRANSITION_TIME * 1000 + 34;
// Longer than any fade of the game, shorter than its autosave period.
constexpr double SETTLE_MS = 1500;

const std::vector<std::string> HELD_ITEMS{"ItemHelp", "ItemKey", "ItemPen", "ItemBullets"};

// The game on the television flavour, started as the menu starts a new game, each scene with a plain
// script. Its saves go to a folder of its own that goes with it.
class TvGame {
public:
    explicit TvGame(const std::filesystem::path& storeFolder) : host_(WIDTH, HEIGHT) {
        runtime::LocalStore::setRootFolder(storeFolder);
        host_.device().setScreen({WIDTH, HEIGHT, 40});
        zorvi::util::Screen::init(host_.stage(), 640, 480, false);
        catalogue_ = std::make_shared<zorvi::gameplay::AssetManager>();
        catalogue_->addEmbeddedAssets(game::EmbeddedAssets::manifest());
        host_.advance(100);
        auto settings = game::SharedSettings::getSettings();
        settings->platform = zorvi::gameplay::GameSettings::PLATFORM_TV;
        settings->skinAsset = game::EmbeddedAssets::SKIN_TV;
        if (!settings->sceneControllerClasses) {
            settings->sceneControllerClasses = std::vector<zorvi::gameplay::SceneControllerClass>(
                game::Scenes::SCENE_NAMES.size(), [] { return std::make_shared<zorvi::gameplay::SceneController>(); });
        }
        context_ = std::make_shared<Tavik::ManagedObjectContext>();
        game_ = context_->createManagedObject<zorvi::model::Game>();
        bool complete = false;
        game_->addEventListener(zorvi::model::Game::COMPLETE, [this, &complete](runtime::Event&) {
            complete = true;
            host_.stage().addChild(game_->view());
        });
        game_->init(catalogue_, settings, host_.stagePtr());
        for (int tick = 0; tick < 100 && !complete; ++tick) host_.advance(100);
        if (!complete) throw runtime::StateError("The game never completed its start.");
        host_.advance(SETTLE_MS);
    }

    ~TvGame() {
        if (game_->view()->parent()) game_->view()->parent()->removeChild(game_->view());
        game_.reset();
        context_.reset();
        runtime::LocalStore::waitForPendingWrites();
        runtime::LocalStore::setRootFolder({});
    }

    zorvi::model::Game& game() { return *game_; }
    // Added silently unless held already.
    void hold(const std::string& item) {
        if (!game_->inventory()->hasItem(item)) game_->inventory()->addItem(item, true);
    }
    KeyboardHighlights& hub() { return *game_->keyboardHighlights(); }
    const std::string& selected() { return hub().sceneHighlights()->selectedName(); }

    // A key as the remote sends it, and the clock run until the cursor rests.
    void press(std::uint32_t key) {
        host_.keyDown(key);
        host_.keyUp(key);
        host_.advance(CURSOR_MOVE_MS);
    }
    void settle() { host_.advance(SETTLE_MS); }
    // Enters the scene afresh, without a fade: the mark nearest its centre is selected.
    void enter(const std::string& scene) {
        auto& navigator = *game_->sceneNavigator();
        if (navigator.isSceneCurrent(scene)) navigator.moveToScene(scene == game::Scenes::SCENE_1 ? game::Scenes::SCENE_2 : game::Scenes::SCENE_1, false);
        navigator.moveToScene(scene, false);
        host_.advance(CURSOR_MOVE_MS);
    }

    void shoot(const std::filesystem::path& file) {
        host_.screenshot(file.string());
        std::cout << file.string() << "\n";
    }

private:
    runtime::HeadlessHost host_;
    std::shared_ptr<zorvi::gameplay::AssetManager> catalogue_;
    Tavik::ManagedObjectContextPtr context_;
    std::shared_ptr<zorvi::model::Game> game_;
};

void shots(const std::filesystem::path& folder) {
    TvGame tv(folder / "store");
    for (const std::string& item : HELD_ITEMS) tv.hold(item);
    tv.settle();
    // The cell's mark nearest the centre, then one to the left: the plate of stew.
    tv.press(KeyboardHighlights::KEY_LEFT);
    tv.shoot(folder / "tv-scene-object.png");

    // Right until the column has the focus, then down to the third item.
    for (int presses = 0; presses < 20 && tv.hub().activeHighlights() != zorvi::event::HighlightsEvent::INVENTORY_HIGHLIGHTS; ++presses) {
        tv.press(KeyboardHighlights::KEY_RIGHT);
    }
    tv.press(KeyboardHighlights::KEY_DOWN);
    tv.press(KeyboardHighlights::KEY_DOWN);
    tv.shoot(folder / "tv-item.png");
    tv.press(KeyboardHighlights::KEY_ENTER);
    tv.settle();
    tv.shoot(folder / "tv-item-selected.png");
    // Enter again lets the item go; back in the scene the cursor is on the cell door again, whose line
    // says it is locked.
    tv.press(KeyboardHighlights::KEY_ENTER);
    tv.press(KeyboardHighlights::KEY_LEFT);
    tv.press(KeyboardHighlights::KEY_ENTER);
    tv.settle();
    if (tv.hub().activeHighlights() != zorvi::event::HighlightsEvent::DIALOG_HIGHLIGHTS) {
        throw runtime::StateError("Enter on " + tv.selected() + " opened no dialogue.");
    }
    tv.shoot(folder / "tv-dialogue.png");
    while (tv.hub().activeHighlights() == zorvi::event::HighlightsEvent::DIALOG_HIGHLIGHTS) tv.press(KeyboardHighlights::KEY_ENTER);
    tv.settle();
    tv.shoot(folder / "tv-after-dialogue.png");

    tv.game().modalManager()->addModal("newGame", {"buttonYes", "buttonNo"});
    tv.settle();
    tv.shoot(folder / "tv-modal.png");
}

const std::string& nameOfArrow(std::uint32_t key) {
    static const std::map<std::uint32_t, std::string> names{{KeyboardHighlights::KEY_LEFT, "Left"},
                                                             {KeyboardHighlights::KEY_UP, "Up"},
                                                             {KeyboardHighlights::KEY_RIGHT, "Right"},
                                                             {KeyboardHighlights::KEY_DOWN, "Down"}};
    return names.at(key);
}

// Breadth first from the mark selected on arrival: each mark reached is reached again by its keys from a
// fresh arrival before each arrow is tried from it.
int listMarks(const std::filesystem::path& folder) {
    TvGame tv(folder / "store");
    tv.hold("ItemHelp");
    int unreachable = 0;
    const std::string column = "(column)";
    for (const std::string& scene : game::Scenes::SCENE_NAMES) {
        tv.enter(scene);
        const auto& marks = *tv.hub().view()->sceneHighlights();
        std::set<std::string> all;
        std::cout << scene << ":";
        for (int index = 0; index < marks.numChildren(); ++index) {
            const auto& mark = *marks.getChildAt(index);
            if (mark.name() == SceneHighlights::INVENTORY_SELECTION_HIGHLIGHT) continue;
            all.insert(mark.name());
            std::cout << " " << mark.name() << "@" << static_cast<int>(mark.x() + mark.width() / 2) << ","
                      << static_cast<int>(mark.y() + mark.height() / 2);
        }
        std::cout << "\n";
        const std::string first = tv.selected();
        std::map<std::string, std::vector<std::uint32_t>> pathTo{{first, {}}};
        std::deque<std::string> waiting{first};
        while (!waiting.empty()) {
            const std::string from = waiting.front();
            waiting.pop_front();
            std::cout << "  " << from << ":";
            for (const std::uint32_t arrow : {KeyboardHighlights::KEY_LEFT, KeyboardHighlights::KEY_UP, KeyboardHighlights::KEY_RIGHT,
                                              KeyboardHighlights::KEY_DOWN}) {
                tv.enter(scene);
                for (const std::uint32_t key : pathTo[from]) tv.press(key);
                tv.press(arrow);
                const bool inColumn = tv.hub().activeHighlights() == zorvi::event::HighlightsEvent::INVENTORY_HIGHLIGHTS;
                const std::string to = inColumn ? column : tv.selected();
                if (inColumn) tv.press(KeyboardHighlights::KEY_LEFT);
                std::cout << " " << nameOfArrow(arrow) << "=" << (to == from ? "-" : to);
                if (inColumn || pathTo.count(to)) continue;
                auto path = pathTo[from];
                path.push_back(arrow);
                pathTo[to] = path;
                waiting.push_back(to);
            }
            std::cout << "\n";
        }
        for (const std::string& name : all) {
            if (pathTo.count(name)) continue;
            std::cout << "  UNREACHABLE " << name << "\n";
            ++unreachable;
        }
    }
    return unreachable;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool marks = !arguments.empty() && arguments.front() == "--marks";
    if (marks) arguments.erase(arguments.begin());
    if (arguments.size() != 1) {
        std::cerr << "Usage: tvshots [--marks] <output folder>\n";
        return 2;
    }
    const std::filesystem::path folder = arguments.front();
    std::filesystem::create_directories(folder);
    try {
        if (marks) {
            const int unreachable = listMarks(folder);
            std::cout << unreachable << " marks no arrow reaches\n";
            std::filesystem::remove_all(folder / "store");
            return unreachable == 0 ? 0 : 1;
        } else {
            shots(folder);
        }
    } catch (const std::exception& error) {
        std::cerr << "tvshots: " << error.what() << "\n";
        return 1;
    }
    std::filesystem::remove_all(folder / "store");
    return 0;
}
