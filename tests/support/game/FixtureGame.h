// A real game, started headless through the game root, on small fixture content: the scenes "Hall" (the
// first), its close-up "Drawer" and "Study" (tests/fixtures/game), the fixture's English lines, the
// embedded Interface and Item movies and skins, and the sounds "PickUpItem" (pick-up) and "PenLoad" (the
// one combination rule: "ItemPen" and "ItemBullets" make "ItemPenLoaded").
//
// Play it the way a player does: through the stage's pointer input at the on-screen positions of named
// children, slots and buttons, on the virtual clock. tap() checks that the touch would reach what it aims
// at, so a test fails where a touch would land on something else.
//
// Each fixture has a store folder of its own; restartAndContinue() is the next run of the program: the
// host, catalogue, context and game go, the stores stay, and a new game is continued from the save.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tavik/ManagedObjectContext.h"
#include "runtime/assets/AssetManifest.h"
#include "runtime/display/Point.h"
#include "runtime/host/HeadlessHost.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/model/Game.h"

namespace runtime {
class DisplayObject;
}

namespace zorvi::fixture {

struct FixtureGameOptions {
    // A fourth scene after the others, "ScriptRoom" (tests/fixtures/game/ScriptRoom.svg, its lines in
    // ScriptRoom.yaml), bound to a plain SceneController, for tests of the script vocabulary.
    bool withScriptRoom = false;
    // Another content in place of the fixture's: a manifest that outlives the fixture (the game's embedded
    // assets), with the maker of the settings for it; the fixture sets only their platform and skin asset.
    const runtime::AssetManifest* content = nullptr;
    std::function<gameplay::GameSettingsPtr()> settings = {};
};

class FixtureGame {
public:
    static inline const std::string SAVE_LOCATION = "FixtureSave";
    static inline const std::string FIRST_SCENE = "Hall";
    static inline const std::string CLOSE_UP = "Drawer";
    static inline const std::string SECOND_SCENE = "Study";
    // Long enough for an animated move, zoom or zoom-out to end.
    static constexpr double TRANSITION_MS = 600;

    static inline const std::string SCRIPT_ROOM = "ScriptRoom";

    using Options = FixtureGameOptions;

    // The tablet flavour on a 1280 x 800 screen, or the phone flavour on 1280 x 720. The catalogue is
    // loaded when the constructor returns, so a test may add assets to it before the start.
    explicit FixtureGame(const std::string& platform = gameplay::GameSettings::PLATFORM_TABLET, Options options = {});
    ~FixtureGame();
    FixtureGame(const FixtureGame&) = delete;
    FixtureGame& operator=(const FixtureGame&) = delete;

    runtime::HeadlessHost& host() { return *host_; }
    runtime::Stage& stage() { return host_->stage(); }
    const Tavik::ManagedObjectContextPtr& context() const { return context_; }
    const gameplay::AssetManagerPtr& assetManager() const { return assetManager_; }
    // The settings the next start uses; change them before it.
    gameplay::GameSettings& settings() { return *settings_; }
    const gameplay::GameSettingsPtr& settingsPtr() const { return settings_; }
    const model::GamePtr& game() const { return game_; }
    const std::filesystem::path& storeFolder() const { return storeFolder_; }

    // A new game root in the context, with the fixture's "complete" listener (counting, and putting the
    // game view on the stage as the shell does); not started.
    const model::GamePtr& createGame();
    // createGame, init, and the clock run until "complete" (a failure of the test if it never comes).
    void startNewGame();
    // Called between the save's load and init on the continue path.
    using BeforeInit = std::function<void(model::Game&)>;
    // createGame, the save loaded into it, and init, which announces "complete" within.
    void continueGame(const BeforeInit& beforeInit = {});
    // The next run of the program, continuing from the save.
    void restartAndContinue(const BeforeInit& beforeInit = {});
    // Saves now and waits until the store is on disk.
    void save();
    // The "complete" announcements of the game made last.
    int completions() const { return completions_; }

    // The centre of the shown thing's bounds on the stage.
    runtime::Point centreOf(const runtime::DisplayObject& target) const;
    // Whether a touch at the target's centre reaches the target or something inside it.
    bool reaches(const runtime::DisplayObject& target) const;
    void tap(const runtime::DisplayObject& target);
    void hover(const runtime::DisplayObject& target);
    // The view of the current scene's object or hot spot of that name (a test failure without one).
    std::shared_ptr<runtime::DisplayObject> childView(const std::string& name) const;
    void tapChild(const std::string& name) { tap(*childView(name)); }
    // The held item's slot.
    std::shared_ptr<runtime::DisplayObject> slotView(const std::string& itemName) const;
    void tapSlot(const std::string& itemName) { tap(*slotView(itemName)); }
    // On the phone, a tap on the inventory icon when the panel is closed; nothing on other flavours.
    void openInventory();
    // On the phone, a tap outside the open panel, which closes it; nothing on other flavours.
    void closeInventory();
    void tapBackButton();
    // The open dialogue's panel, which takes every tap.
    void tapDialog();

    void advance(double ms) { host_->advance(ms); }
    void finishTransition() { advance(TRANSITION_MS); }

private:
    void startHost();
    void stopHost();
    void defaultSettings();

    std::vector<runtime::AssetManifest::Member> members() const;

    std::string platform_;
    Options options_;
    std::filesystem::path storeFolder_;
    std::unique_ptr<runtime::HeadlessHost> host_;
    std::unique_ptr<runtime::AssetManifest> manifest_;
    Tavik::ManagedObjectContextPtr context_;
    gameplay::AssetManagerPtr assetManager_;
    gameplay::GameSettingsPtr settings_;
    model::GamePtr game_;
    int completions_ = 0;
};

}  // namespace zorvi::fixture
