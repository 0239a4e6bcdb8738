// Plays a script's actions on a program as a player would: every touch goes through the stage's pointer
// input at a point where it reaches its target, every key through the key input, and time passes on the
// virtual clock only. On the phone the inventory is a panel: opened for a slot, closed by a touch beside
// it when it covers the next target; an advert that covers the next target is closed. A touch waits, as a player does, until its target can be touched (a fade, a locked
// input, a sound that must end first), and fails when it cannot be within the wait limit; an expectation
// waits the same way for its fact. Whatever the game throws out of a touch or a tick fails the play.
//
// The frame meter counts the program's work per frame throughout.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "play/FrameMeter.h"
#include "play/Script.h"
#include "runtime/display/Point.h"

namespace runtime {
class DisplayObject;
class Stage;
}  // namespace runtime
namespace zorvi::model {
class Game;
}
namespace zorvi::view::mobile {
class InventoryMobileView;
}

namespace play {

class Program;
class RemoteControl;

// A play that did not go as its script says: a touch the player could not make, a fact that never held,
// or an exception out of the game.
class PlayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PlayOptions {
    // The time a player takes after each touch or key before the next.
    double touchPauseMs = 100;
    // How long a touch waits for its target and an expectation for its fact.
    double waitLimitMs = 15000;
    // How many touches an action repeated "until" a fact may make.
    int repeatLimit = 40;
    // The television's way: the game's own touches (scene children, the back button, slots, the dialogue)
    // and its save made with the remote's keys; the menu and the splash stay touches, and any other touch
    // while the game is on the screen fails the play.
    bool byKeys = false;
    // The time after each key: the cursor's move (0.15 s) and a frame.
    double keyPauseMs = 200;
    std::filesystem::path screenshotFolder = ".";
};

class Player {
public:
    using TargetFinder = std::function<std::shared_ptr<runtime::DisplayObject>(std::string& why)>;

    // Told, with the meter paused, right after every touch or key and after every frame's worth of time.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void afterTouch(Player&) {}
        virtual void afterFrame(Player&) {}
    };

    explicit Player(Program& program, PlayOptions options = {});
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void setObserver(Observer* observer) { observer_ = observer; }

    // One action of the script file; a PlayError names the file and line.
    void play(const Action& action, const std::string& file);
    bool holds(const Fact& fact) const;
    // The game's state in a line, for failures and reports.
    std::string describeState() const;

    // The primitives the actions, the walks and the monkey are made of.
    void startProgram();
    void restartProgram();
    // Waits until the finder gives something a touch reaches, then touches it there.
    void touch(const TargetFinder& find, const std::string& what);
    // A touch at a point of the screen, whatever it reaches.
    void touchAt(runtime::Point at);
    void pressKey(std::uint32_t code);
    void advance(double ms);
    // Advances a frame at a time until the condition holds; a PlayError with the state after the limit.
    void waitUntil(const std::function<bool()>& condition, double limitMs, const std::string& what);
    // No transition, no cut-scene, no step waiting for its sound, input on.
    bool isIdle() const;
    void save();

    // Finders of the things a player touches, for touch(). Each sets why and gives none when there is
    // nothing of that kind to touch now.
    TargetFinder sceneChild(const std::string& name) const;
    TargetFinder slot(const std::string& item) const;
    TargetFinder dialogue() const;
    TargetFinder backButton() const;
    TargetFinder icon(const std::string& name) const;
    TargetFinder menuButton(const std::string& id) const;
    TargetFinder questionButton(const std::string& key) const;
    TargetFinder shownOfClass(const std::string& className) const;
    TargetFinder shownNamed(const std::string& name) const;

    // The game's own touches, made by the remote's keys when the options ask for them.
    void touchSlot(const std::string& item);
    void touchSceneChild(const std::string& name);
    void touchBackButton();
    void touchDialogue();
    // Closes the advert that covers the screen: its close button, or Enter on the remote.
    void closeAdvert();
    // Every line of the open dialogue (waiting for one to open), until it closes.
    void closeDialogue();

    Program& program() { return program_; }
    const PlayOptions& options() const { return options_; }
    std::shared_ptr<zorvi::model::Game> game() const;
    // The scene stack's names, the location first; empty without a game.
    std::vector<std::string> sceneStack() const;
    std::string currentScene() const;
    runtime::Stage& stage() const;
    FrameMeter& meter() { return meter_; }
    // Touches and keys made so far, the touches while a game was on the screen, and the virtual time played.
    int touches() const { return touches_; }
    int keys() const { return keys_; }
    int touchesInGame() const { return touchesInGame_; }
    double playedMs() const { return playedMs_; }
    int advertsClosed() const { return advertsClosed_; }
    void countAdvertClosed() { ++advertsClosed_; }

private:
    void beginRun(const std::function<void()>& run);
    void playRepeated(const Action& action);
    void playOnce(const Action& action);
    bool holds(const Fact::Term& term) const;
    // Runs program work with the meter on; what the game throws becomes a PlayError.
    void guarded(const std::function<void()>& work);
    void afterInput(double pauseMs);
    bool gameOnScreen() const;
    // Of what a touch at the target's centre reaches and the containers above it, the first that is a
    // cover of that kind; none when none is.
    const runtime::DisplayObject* coverOf(const runtime::DisplayObject& target,
                                          const std::function<bool(const runtime::DisplayObject&)>& cover) const;
    // Where the phone's open inventory panel covers the target, closes it by a touch beside it.
    bool closesPhonePanelFor(const runtime::DisplayObject& target);
    // Where the target is in the phone's closed panel, opens it by a touch on its icon.
    bool opensPhonePanelFor(const runtime::DisplayObject& target);
    // Where an advert covers the target, closes it by its close button.
    bool closesAdvertOver(const runtime::DisplayObject& target);
    std::shared_ptr<zorvi::view::mobile::InventoryMobileView> phoneInventory() const;

    Program& program_;
    PlayOptions options_;
    FrameMeter meter_;
    Observer* observer_ = nullptr;
    std::unique_ptr<RemoteControl> remote_;
    int touches_ = 0;
    int keys_ = 0;
    int touchesInGame_ = 0;
    double playedMs_ = 0;
    int advertsClosed_ = 0;
};

}  // namespace play
