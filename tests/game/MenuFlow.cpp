/*
 * Drives the program from entry object to running game on a headless host, under a virtual clock
 * that moves only when a test advances it. Each run builds the host, then the download and sound
 * services on it, then the entry object, and is taken down in the opposite order; the store folder
 * outlasts the runs and goes with the MenuFlow. Taps are aimed by hit test at the centre of a
 * view, so covered targets show up as test failures. The waiting helpers step the clock until a
 * condition holds, and the ready-made scripts give walk() and ending tests scenes to act on.
 */
#include "MenuFlow.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>
#include <variant>

#include "game/Scenes.h"
#include "game/ShellMovie.h"
#include "runtime/core/Errors.h"
#include "runtime/data/LocalStore.h"
#include "runtime/display/Stage.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/gameplay/SceneController.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/SceneNavigatorView.h"

namespace game::testing {

MenuFlow::MenuFlow(Options options) : options_(options) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "MenuFlow-XXXXXX").string();
    // mkdtemp replaces the X's in the string in place and creates the folder, so each MenuFlow
    // gets a folder of its own.
    if (::mkdtemp(pattern.data()) == nullptr) throw runtime::Error("No folder for the menu's stores.");
    storeFolder_ = pattern;
    runtime::LocalStore::setRootFolder(storeFolder_);
    startHost();
}

// The host goes first, so that nothing is still writing when the folder is removed. The error code
// keeps a failed removal from throwing out of the destructor.
MenuFlow::~MenuFlow() {
    stopHost();
    runtime::LocalStore::setRootFolder({});
    std::error_code ignored;
    std::filesystem::remove_all(storeFolder_, ignored);
}

// The device facts are set before open() creates the entry object, so the program finds them in
// place from the start.
void MenuFlow::startHost() {
    host_ = std::make_unique<runtime::HeadlessHost>(options_.screen.width, options_.screen.height);
    host_->device().setScreen(options_.screen);
    host_->device().setDebugger(options_.debugger);
    host_->device().setFlavour(options_.flavour);
    downloads_ = std::make_unique<runtime::DownloadService>(host_->time().scheduler());
    sounds_ = std::make_unique<zorvi::fixture::RecordingSoundPlayer>(*host_);
}

// Pending writes are awaited twice: once before the teardown, and again for writes begun during
// it. The host goes last because the downloads and sounds were built on it.
void MenuFlow::stopHost() {
    runtime::LocalStore::waitForPendingWrites();
    main_.reset();
    sounds_.reset();
    downloads_.reset();
    host_.reset();
    runtime::LocalStore::waitForPendingWrites();
}

// The settings are adjusted after the entry object is on the stage but before the clock is
// advanced. With gameScripts set, the placeholders fill in only what the settings lack.
void MenuFlow::open(Scripts scripts) {
    main_ = stage().addChild(std::make_shared<Main>());
    auto& settings = *menu().settings();
    if (!options_.gameScripts || !settings.sceneControllerClasses) {
        std::vector<zorvi::gameplay::SceneControllerClass> classes;
        // One class per scene, in the order of SCENE_NAMES. A script under a name not in that list
        // is silently left out.
        for (const std::string& scene : Scenes::SCENE_NAMES) {
            auto script = scripts.find(scene);
            classes.push_back(script != scripts.end() ? script->second
                                                      : [] { return std::make_shared<zorvi::gameplay::SceneController>(); });
        }
        settings.sceneControllerClasses = classes;
    }
    if (!options_.gameScripts || std::holds_alternative<std::monostate>(settings.introName)) {
        settings.introName = placeholderIntro();
    }
}

void MenuFlow::start(Scripts scripts) {
    open(std::move(scripts));
    if (!advanceUntil([this] { return menu().buttons() != nullptr; })) ADD_FAILURE() << "The menu's buttons never came.";
}

// References taken from the old host, menu or game are dead after this. walkedFrom_ is kept, so a
// walk resumed in the hub goes on in the same direction.
void MenuFlow::restart(Scripts scripts) {
    stopHost();
    runtime::LocalStore::setRootFolder(storeFolder_);
    startHost();
    start(std::move(scripts));
}

std::shared_ptr<runtime::DisplayObject> MenuFlow::button(const std::string& picture) {
    const auto& buttons = menu().buttons();
    if (!buttons) return nullptr;
    const auto& column = static_cast<const runtime::DisplayObjectContainer&>(*buttons->getChildAt(buttons->numChildren() - 1));
    for (int index = 0; index < column.numChildren(); ++index) {
        if (column.getChildAt(index)->className() == picture) return column.getChildAt(index);
    }
    return nullptr;
}

void MenuFlow::tapButton(const std::string& picture) {
    const auto shown = button(picture);
    if (!shown) throw runtime::StateError("The menu has no button " + picture + ".");
    tap(*shown);
}

// The hit may be a descendant of the target, so the search climbs the parents; a touch on a
// button's label counts as reaching the button.
bool MenuFlow::reaches(const runtime::DisplayObject& target) const {
    const runtime::Rectangle bounds = target.getBounds(&host_->stage());
    auto hit = host_->stage().input().targetAt({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    for (const runtime::DisplayObject* object = hit.get(); object != nullptr; object = object->parent()) {
        if (object == &target) return true;
    }
    return false;
}

void MenuFlow::tap(const runtime::DisplayObject& target) {
    const runtime::Rectangle bounds = target.getBounds(&host_->stage());
    const double x = bounds.x + bounds.width / 2;
    const double y = bounds.y + bounds.height / 2;
    if (!reaches(target)) {
        auto hit = host_->stage().input().targetAt({x, y});
        const auto named = [](const runtime::DisplayObject* shown) {
            return shown ? shown->className() + " \"" + shown->name() + "\"" : std::string("nothing");
        };
        ADD_FAILURE() << "A touch at (" << x << ", " << y << ") aimed at " << named(&target) << " reaches "
                      << named(hit.get()) << ".";
    }
    // The touch is sent even after a reported miss, so the test goes on with whatever lies there.
    host_->tap(x, y);
}

// Objects are looked up before hot spots, so an object wins if both bear the name.
std::shared_ptr<runtime::DisplayObject> MenuFlow::childView(const std::string& name) const {
    const auto& running = main_->menu()->game();
    auto scene = running ? running->sceneNavigator()->currentScene() : nullptr;
    if (!scene) throw runtime::StateError("No scene is current.");
    if (auto object = scene->objectByName(name)) return object->view();
    if (auto hotSpot = scene->hotSpotByName(name)) return hotSpot->view();
    throw runtime::ArgumentError("Scene " + scene->name().value_or("") + " has no child " + name + ".");
}

// The condition is tested before each step, so one that already holds costs no time. The limit
// rounds up to whole steps: with maxMs = 25 the clock moves 30 ms before giving up.
bool MenuFlow::advanceUntil(const std::function<bool()>& condition, double maxMs) {
    for (double passed = 0; !condition(); passed += 10) {
        if (passed >= maxMs) return false;
        host_->advance(10);
    }
    return true;
}

bool MenuFlow::waitUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        host_->advance(10);
        // Gives other threads real time to deliver, which advancing the virtual clock alone would
        // not.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool MenuFlow::gameShown() {
    const auto& running = game();
    return running && running->view() && running->view()->stage() != nullptr;
}

void MenuFlow::startNewGame() {
    tapButton("ButtonPlay");
    if (!advanceUntil([this] { return gameShown(); })) ADD_FAILURE() << "The new game was never shown.";
    // This wait uses game() directly, so it has to follow the one that sees the game shown.
    if (!advanceUntil([this] { return !game()->animationManager()->isPlaying(); })) ADD_FAILURE() << "The intro never ended.";
}

void MenuFlow::save() {
    game()->save();
    runtime::LocalStore::waitForPendingWrites();
}

zorvi::gameplay::CutSceneClass MenuFlow::placeholderIntro() {
    return [] {
        std::shared_ptr<runtime::MovieClip> clip = ShellMovie::instantiate("Intro");
        // The script holds a plain pointer, since a shared one would make the clip own itself. The
        // clip is stopped before the event, so listeners find it standing still.
        clip->addFrameScript(clip->totalFrames(), [shown = clip.get()] {
            shown->stop();
            runtime::Event complete("complete");
            shown->dispatchEvent(complete);
        });
        return clip;
    };
}

MenuFlow::Scripts MenuFlow::walkingScripts() {
    class Cell : public zorvi::gameplay::SceneController {
    public:
        Cell() {
            addEventListener(INIT, [this](runtime::Event&) { actionMove("doorOpen", "Scene6", {}, false); });
        }
    };
    class Hub : public zorvi::gameplay::SceneController {
    public:
        Hub() {
            addEventListener(INIT, [this](runtime::Event&) {
                actionZoom("storage", "Scene2", {}, false);
                actionMove("command", "Scene1", {}, false);
            });
        }
    };
    return {{"Scene1", [] { return std::make_shared<Cell>(); }}, {"Scene6", [] { return std::make_shared<Hub>(); }}};
}

// walkedFrom_ holds the scene last left and decides the way out of the hub, Scene6. From Scene1
// the four taps lead to Scene6, Scene2, Scene6 and Scene1: the hub takes "storage" when entered
// from Scene1 and "command" otherwise.
void MenuFlow::walk(int moves) {
    for (int move = 0; move < moves; ++move) {
        const auto& navigator = *game()->sceneNavigator();
        const std::string scene = navigator.currentScene()->name().value_or("");
        if (scene == "Scene1") {
            tapChild("doorOpen");
        } else if (scene == "Scene2") {
            tap(*navigator.view()->backButton());
        } else {
            tapChild(walkedFrom_ == "Scene1" ? "storage" : "command");
        }
        walkedFrom_ = scene;
    }
}

// Only Scene1 gets a script here; open() gives the other scenes controllers that do nothing.
MenuFlow::Scripts MenuFlow::endingScripts() {
    class Cell : public zorvi::gameplay::SceneController {
    public:
        Cell() {
            addEventListener(INIT, [this](runtime::Event&) { actionExit("prison", placeholderIntro()); });
        }
    };
    return {{"Scene1", [] { return std::make_shared<Cell>(); }}};
}

}  // namespace game::testing

