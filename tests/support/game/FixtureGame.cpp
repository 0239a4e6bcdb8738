/*
 * Builds a whole game on a headless host and plays it through pointer input. The constructor makes
 * a temporary store folder, then the settings, then calls startHost() for the host, manifest,
 * context and asset manager; createGame() and init start a game on top of them. stopHost() takes
 * all of these down again, while settings_ and the store folder live on, which lets
 * restartAndContinue() play a further run. The input helpers turn a display object into its centre
 * on the stage and send the pointer there.
 */
#include "support/game/FixtureGame.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "runtime/assets/EmbeddedFiles.h"
#include "runtime/core/Errors.h"
#include "runtime/data/LocalStore.h"
#include "support/game/FixtureScripts.h"
#include "zorvi/gameplay/ItemCombination.h"
#include "zorvi/gameplay/Save.h"
#include "zorvi/model/Dialog.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/util/Screen.h"
#include "zorvi/view/base/DialogView.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/ItemView.h"
#include "zorvi/view/base/SceneNavigatorView.h"
#include "zorvi/view/mobile/InventoryMobileView.h"

namespace zorvi::fixture {

namespace {

using gameplay::GameSettings;
using runtime::AssetKind;

constexpr const char* FIXTURE_FOLDER = "tests/fixtures/game/";

// Fixture files from the source tree, everything else from the program's embedded assets. Files joined
// by "+" are one asset: their texts one after another (flat YAML maps make one map).
runtime::ByteArrayPtr fileBytes(const std::string& files) {
    // Only the start of the whole string is tested, so a joined asset must consist of source tree
    // files alone.
    if (files.rfind("tests/", 0) != 0) return runtime::EmbeddedFiles::bytes(files);
    std::vector<std::uint8_t> bytes;
    std::size_t start = 0;
    while (start < files.size()) {
        // For "a+b" the first turn takes 0 to 1 and the second 2 to 3. The last file finds no "+",
        // so npos is cut down to the size, and start then passes the end and stops the loop.
        const std::size_t end = std::min(files.find('+', start), files.size());
        const std::string file = files.substr(start, end - start);
        std::ifstream stream(std::string(ZV_SOURCE_DIR "/") + file, std::ios::binary);
        if (!stream) throw runtime::ReferenceError("No file " + file + " in the source tree.");
        bytes.insert(bytes.end(), std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        // Without this line end, a file that lacks a final one would run into the first line of
        // the next.
        bytes.push_back('\n');
        start = end + 1;
    }
    return std::make_shared<runtime::ByteArray>(std::move(bytes));
}

// An unknown platform falls through to the tablet skin. The names returned must match the skin
// members listed in members().
std::string skinOf(const std::string& platform) {
    if (platform == GameSettings::PLATFORM_WEB) return "SkinWeb";
    if (platform == GameSettings::PLATFORM_MOBILE) return "SkinMobile";
    if (platform == GameSettings::PLATFORM_TV) return "SkinTv";
    return "SkinTablet";
}

runtime::ScreenFacts screenOf(const std::string& platform) {
    return platform == GameSettings::PLATFORM_MOBILE ? runtime::ScreenFacts{1280, 720, 320} : runtime::ScreenFacts{1280, 800, 160};
}

}  // namespace

// The order matters: LocalStore needs its folder before anything reads or writes a store, and
// startHost() calls members(), which reads the scene names that defaultSettings() puts in place.
FixtureGame::FixtureGame(const std::string& platform, Options options) : platform_(platform), options_(options) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "FixtureGame-XXXXXX").string();
    // mkdtemp() replaces the six X in place, so pattern holds the real folder name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw runtime::Error("No folder for the fixture's stores.");
    storeFolder_ = pattern;
    runtime::LocalStore::setRootFolder(storeFolder_);
    settings_ = std::make_shared<GameSettings>();
    defaultSettings();
    startHost();
}

FixtureGame::~FixtureGame() {
    // stopHost() waits for pending writes, so none can land in the folder while it is being
    // removed.
    stopHost();
    runtime::LocalStore::setRootFolder({});
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(storeFolder_, ignored);
}

// Paths under tests/ are read from the source tree by fileBytes(), the others from the embedded
// files. The script room's lines join the English asset only when that scene is in the settings.
std::vector<runtime::AssetManifest::Member> FixtureGame::members() const {
    std::vector<runtime::AssetManifest::Member> list;
    std::string lines = std::string(FIXTURE_FOLDER) + "English.yaml";
    for (const std::string& scene : *settings_->sceneNames) {
        list.push_back({scene, AssetKind::Movie, FIXTURE_FOLDER + scene + ".svg"});
        if (scene == SCRIPT_ROOM) lines += "+" + std::string(FIXTURE_FOLDER) + SCRIPT_ROOM + ".yaml";
    }
    list.push_back({"Interface", AssetKind::Movie, "movies/Interface.svg"});
    list.push_back({"Item", AssetKind::Movie, "movies/Item.svg"});
    list.push_back({"English", AssetKind::ByteArray, lines});
    for (const std::string skin : {"SkinWeb", "SkinTablet", "SkinMobile", "SkinTv"}) {
        list.push_back({skin, AssetKind::ByteArray, "skins/" + skin + ".yaml"});
    }
    for (const std::string sound : {"PickUpItem", "PenLoad"}) {
        list.push_back({sound, AssetKind::Sound, "sounds/" + sound + ".ogg"});
    }
    return list;
}

void FixtureGame::startHost() {
    const runtime::ScreenFacts screen = screenOf(platform_);
    host_ = std::make_unique<runtime::HeadlessHost>(screen.width, screen.height);
    host_->device().setScreen(screen);
    util::Screen::init(host_->stage(), 640, 480, false);
    if (!options_.content) manifest_ = std::make_unique<runtime::AssetManifest>(members(), fileBytes);
    context_ = std::make_shared<Tavik::ManagedObjectContext>();
    assetManager_ = std::make_shared<gameplay::AssetManager>();
    bool catalogued = false;
    // The listener is added before the assets, so a completion announced within
    // addEmbeddedAssets() is not missed.
    assetManager_->addEventListener(gameplay::AssetManager::COMPLETE, [&catalogued](runtime::Event&) { catalogued = true; });
    assetManager_->addEmbeddedAssets(options_.content ? *options_.content : *manifest_);
    // Gives the catalogue up to 1000 virtual milliseconds and stops as soon as it is complete.
    for (int tick = 0; tick < 100 && !catalogued; ++tick) host_->advance(10);
    if (!catalogued) ADD_FAILURE() << "The fixture's catalogue never completed.";
}

void FixtureGame::stopHost() {
    // The game's views go before the stage they are shown on, and the writes before the next run reads.
    if (game_ && game_->view() && game_->view()->parent()) game_->view()->parent()->removeChild(game_->view());
    // Users go before what they use: the game before its context and assets, and the asset manager
    // before the manifest it was filled from. The skin is dropped because settings_ outlives this
    // run and the next start must not find the old one.
    game_.reset();
    context_.reset();
    assetManager_.reset();
    settings_->skin.reset();
    runtime::LocalStore::waitForPendingWrites();
    host_.reset();
    manifest_.reset();
}

void FixtureGame::defaultSettings() {
    if (options_.settings) {
        // The maker's object replaces the one made in the constructor, and none of the fixture's
        // own scenes, items or save location are applied to it.
        settings_ = options_.settings();
        settings_->platform = platform_;
        settings_->skinAsset = skinOf(platform_);
        return;
    }
    GameSettings& settings = *settings_;
    settings.platform = platform_;
    settings.languages = std::vector<std::string>{"English"};
    settings.activeLanguage = "English";
    settings.sceneNames = std::vector<std::string>{FIRST_SCENE, CLOSE_UP, SECOND_SCENE};
    if (options_.withScriptRoom) settings.sceneNames->push_back(SCRIPT_ROOM);
    std::vector<gameplay::SceneMovieClass> movies;
    for (const std::string& scene : *settings.sceneNames) {
        // manifest_ does not exist yet when the settings are made, and a restart replaces it. The
        // lookup therefore happens when the movie is asked for and finds the manifest of the
        // current run.
        movies.push_back([this, scene] { return manifest_->movieClass(*manifest_->find(scene))->instantiateContainer(); });
    }
    settings.sceneSwfClasses = movies;
    // Names, movies and controllers are listed in the same scene order, with the script room last
    // in each; a new scene needs an entry at the same place in all three.
    settings.sceneControllerClasses = std::vector<gameplay::SceneControllerClass>{
        [] { return std::make_shared<HallScript>(); }, [] { return std::make_shared<DrawerScript>(); },
        [] { return std::make_shared<StudyScript>(); }};
    if (options_.withScriptRoom) {
        settings.sceneControllerClasses->push_back([] { return std::make_shared<gameplay::SceneController>(); });
    }
    settings.firstScene = FIRST_SCENE;
    settings.skinAsset = skinOf(platform_);
    auto loadPen = std::make_shared<gameplay::ItemCombination>();
    loadPen->pushRequiredItem("ItemPen");
    loadPen->pushRequiredItem("ItemBullets");
    loadPen->pushItemToRemove("ItemPen");
    loadPen->pushItemToRemove("ItemBullets");
    loadPen->pushItemToAdd("ItemPenLoaded");
    loadPen->sound("PenLoad");
    settings.inventoryOnTouchItemCombinations = std::vector<gameplay::ItemCombinationPtr>{loadPen};
    settings.itemIgnoreProxies = std::vector<std::string>{};
    settings.gameSaveLocation = SAVE_LOCATION;
    settings.savingTimeInterval = 10000;
    settings.inventoryPickupSound = "PickUpItem";
}

const model::GamePtr& FixtureGame::createGame() {
    game_ = context_->createManagedObject<model::Game>();
    completions_ = 0;
    // The listener is held by the game itself, so a shared pointer in it would keep the game alive
    // for good.
    std::weak_ptr<model::Game> created = game_;
    game_->addEventListener(model::Game::COMPLETE, [this, created](runtime::Event&) {
        ++completions_;
        if (auto game = created.lock()) stage().addChild(game->view());
    });
    return game_;
}

void FixtureGame::startNewGame() {
    createGame()->init(assetManager_, settings_, host_->stagePtr());
    // Up to 2000 virtual milliseconds; when init has already announced completion the clock does
    // not move at all.
    for (int tick = 0; tick < 200 && completions_ == 0; ++tick) host_->advance(10);
    if (completions_ == 0) ADD_FAILURE() << "The new game never completed.";
}

void FixtureGame::continueGame(const BeforeInit& beforeInit) {
    createGame();
    // The save is loaded before init, and the hook runs between them so that a test can look at or
    // change the loaded state first.
    gameplay::Save::loadGameSave(*game_, settings_->gameSaveLocation.value_or(SAVE_LOCATION));
    if (beforeInit) beforeInit(*game_);
    game_->init(assetManager_, settings_, host_->stagePtr());
}

void FixtureGame::restartAndContinue(const BeforeInit& beforeInit) {
    // Pending writes are finished in here, so the save read by continueGame() is complete. Changes
    // a test made to the settings carry over to the new run.
    stopHost();
    runtime::LocalStore::setRootFolder(storeFolder_);
    startHost();
    continueGame(beforeInit);
}

void FixtureGame::save() {
    game_->save();
    runtime::LocalStore::waitForPendingWrites();
}

// The bounds are taken in stage coordinates, whatever the target's parents do: x 100 and width 40
// give 120.
runtime::Point FixtureGame::centreOf(const runtime::DisplayObject& target) const {
    const runtime::Rectangle bounds = target.getBounds(&host_->stage());
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

bool FixtureGame::reaches(const runtime::DisplayObject& target) const {
    auto hit = host_->stage().input().targetAt(centreOf(target));
    // The hit may be a child deep inside the target, so the walk goes up through the parents until
    // it meets the target. No hit, or one on something that covers the centre, ends at null and
    // gives false.
    for (const runtime::DisplayObject* object = hit.get(); object != nullptr; object = object->parent()) {
        if (object == &target) return true;
    }
    return false;
}

void FixtureGame::tap(const runtime::DisplayObject& target) {
    const runtime::Point at = centreOf(target);
    if (!reaches(target)) {
        auto hit = host_->stage().input().targetAt(at);
        std::string chain;
        // Lists what was hit from the innermost object outwards, which shows what lies in the way;
        // the chain is empty when nothing was hit.
        for (const runtime::DisplayObject* object = hit.get(); object != nullptr; object = object->parent()) {
            chain += (chain.empty() ? "" : " in ") + object->className() + " \"" + object->name() + "\"";
        }
        ADD_FAILURE() << "A touch at (" << at.x << ", " << at.y << ") aimed at \"" << target.name() << "\" reaches "
                      << chain << ".";
    }
    // The touch is sent even after a failure, since ADD_FAILURE() does not end the test.
    host_->tap(at.x, at.y);
}

// Unlike tap(), this does not check that the pointer reaches the target.
void FixtureGame::hover(const runtime::DisplayObject& target) {
    const runtime::Point at = centreOf(target);
    host_->pointerMove(at.x, at.y);
}

std::shared_ptr<runtime::DisplayObject> FixtureGame::childView(const std::string& name) const {
    auto scene = game_->sceneNavigator()->currentScene();
    if (!scene) throw runtime::StateError("No scene is current.");
    // Objects come before hot spots, so a name used by both gives the object's view.
    if (auto object = scene->objectByName(name)) return object->view();
    if (auto hotSpot = scene->hotSpotByName(name)) return hotSpot->view();
    throw runtime::ArgumentError("Scene " + scene->name().value_or("") + " has no child " + name + ".");
}

std::shared_ptr<runtime::DisplayObject> FixtureGame::slotView(const std::string& itemName) const {
    auto item = game_->inventory()->itemByName(itemName);
    if (!item) throw runtime::ArgumentError("No item " + itemName + " is held.");
    return item->view();
}

void FixtureGame::openInventory() {
    // The cast gives null for the inventory views of other flavours, which makes the call do
    // nothing there.
    auto phone = std::dynamic_pointer_cast<view::mobile::InventoryMobileView>(game_->inventory()->view());
    if (phone && !phone->isOpen()) tap(*phone->iconContainer());
}

void FixtureGame::closeInventory() {
    auto phone = std::dynamic_pointer_cast<view::mobile::InventoryMobileView>(game_->inventory()->view());
    if (!phone || !phone->isOpen()) return;
    // The overlay covers the screen under the panel; its left edge is clear of the panel.
    const runtime::Point outside{5, stage().stageHeight() / 2.0};
    // Checked first, so that a panel that stays open can be traced to a tap that missed the
    // overlay.
    if (stage().input().targetAt(outside) != phone->exitOverlay()) ADD_FAILURE() << "The panel's exit overlay is not at its left edge.";
    host_->tap(outside.x, outside.y);
}

void FixtureGame::tapBackButton() { tap(*game_->sceneNavigator()->view()->backButton()); }

void FixtureGame::tapDialog() {
    auto dialog = game_->dialogManager()->activeDialog();
    // Throwing here ends the test at the missing dialogue, before a null view is used.
    if (!dialog || !dialog->view()) throw runtime::StateError("No dialogue is on screen.");
    tap(*dialog->view());
}

}  // namespace zorvi::fixture
