// The whole program headless, as a player meets it: the entry object on a screen of its own, with a store
// folder of its own, the menu loading the program's embedded assets, and taps through the stage at what
// is shown. restart() is the next run of the program: everything goes but the stores.
//
// The scene scripts and the intro are the tests' own (placeholders that do nothing, unless a test gives
// others), so that the menu's flows are tested apart from the game's puzzles.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/Main.h"
#include "game/Menu.h"
#include "game/MenuButtons.h"
#include "runtime/device/DeviceFacts.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/net/DownloadService.h"
#include "support/game/RecordingSoundPlayer.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/model/Game.h"

namespace game::testing {

struct MenuFlowOptions {
    // A phone's screen: 16:10 is too wide for a tablet. {1024, 768, 132} is a tablet.
    runtime::ScreenFacts screen{1280, 800, 160};
    // A debugging runtime shows no splash, so that the menu is there at once.
    bool debugger = true;
    // The flavour the user asked for (DeviceFacts::FLAVOUR_TV …); empty leaves the choice to the game.
    std::string flavour = {};
    // The game's own scene scripts and intro where its settings have them, in place of the placeholders.
    bool gameScripts = false;
};

class MenuFlow {
public:
    using Options = MenuFlowOptions;
    using Scripts = std::map<std::string, zorvi::gameplay::SceneControllerClass>;

    explicit MenuFlow(Options options = {});
    ~MenuFlow();
    MenuFlow(const MenuFlow&) = delete;
    MenuFlow& operator=(const MenuFlow&) = delete;

    runtime::HeadlessHost& host() { return *host_; }
    runtime::Stage& stage() { return host_->stage(); }
    Main& main() { return *main_; }
    Menu& menu() { return *main_->menu(); }
    const std::shared_ptr<zorvi::model::Game>& game() { return menu().game(); }
    // The names of the sounds started in this run, in order.
    const std::vector<std::string>& soundsStarted() const { return sounds_->started; }

    // The entry object on the stage, with the placeholder intro and the given scripts by scene name (a
    // script that does nothing elsewhere), unless the options ask for the game's own.
    void open(Scripts scripts = {});
    // open, and the clock run until the menu's buttons are there.
    void start(Scripts scripts = {});
    // The next run of the program on the same stores, started.
    void restart(Scripts scripts = {});

    // The column button whose picture is that class ("ButtonPlay"); null when the column has none.
    std::shared_ptr<runtime::DisplayObject> button(const std::string& picture);
    void tapButton(const std::string& picture);
    // A touch at the centre of what is shown; a test failure when it would land on something else.
    void tap(const runtime::DisplayObject& target);
    bool reaches(const runtime::DisplayObject& target) const;
    // The current scene's object or hot spot of that name.
    std::shared_ptr<runtime::DisplayObject> childView(const std::string& name) const;
    void tapChild(const std::string& name) { tap(*childView(name)); }

    // Frame ticks until the condition holds, at most maxMs of the virtual clock; whether it came to hold.
    bool advanceUntil(const std::function<bool()>& condition, double maxMs = 10000);
    // The same with real time passing for what comes over the network, at most five real seconds.
    bool waitUntil(const std::function<bool()>& condition);
    void advance(double ms) { host_->advance(ms); }

    // Whether the game's view is on the stage.
    bool gameShown();
    // Play tapped and, without a save, the clock run until the game is shown and its intro has played.
    void startNewGame();
    // The game's save written now, and on disk.
    void save();

    // A placeholder intro: the shell's intro art, announcing "complete" on its last frame.
    static zorvi::gameplay::CutSceneClass placeholderIntro();
    // Scripts that walk a loop of four scene changes without fades: the cell's open door moves to the hub,
    // the hub's storage room zooms in, the back button zooms out, the hub's command room moves back.
    static Scripts walkingScripts();
    // Taps round that loop, one scene change a tap.
    void walk(int moves);
    // The cell's prison ends the game, with the placeholder intro as its outro.
    static Scripts endingScripts();

private:
    void startHost();
    void stopHost();

    Options options_;
    std::filesystem::path storeFolder_;
    std::unique_ptr<runtime::HeadlessHost> host_;
    std::unique_ptr<runtime::DownloadService> downloads_;
    std::unique_ptr<zorvi::fixture::RecordingSoundPlayer> sounds_;
    std::shared_ptr<Main> main_;
    std::string walkedFrom_;
};

}  // namespace game::testing
