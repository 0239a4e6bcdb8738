/*
 * Carries out script actions, and touches asked for directly, on a program that runs on virtual
 * time. play() passes an action to playOnce(), once or until its fact holds. A named target goes
 * through a finder, which looks it up anew on each try, and touch() retries frame by frame until
 * Reach gives a point on it. Ticks, taps, keys and saves run inside guarded(), which switches the
 * meter on and turns exceptions into PlayError; after an input the observer is told and a pause
 * passes. A run begins with startProgram() or restartProgram(), which attach the meter and pass
 * the first frame.
 */
#include "play/Player.h"

#include <algorithm>
#include <cstdlib>

#include "play/Program.h"
#include "play/Reach.h"
#include "play/RemoteControl.h"
#include "play/TreeSearch.h"
#include "runtime/ads/InterstitialScreen.h"
#include "runtime/data/LocalStore.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HeadlessHost.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/gameplay/InGameMenu.h"
#include "zorvi/gameplay/KeyboardHighlights.h"
#include "zorvi/model/Dialog.h"
#include "zorvi/model/DialogManager.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/view/base/DialogView.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/InGameMenuView.h"
#include "zorvi/view/base/ItemView.h"
#include "zorvi/view/base/SceneNavigatorView.h"
#include "zorvi/view/mobile/InventoryMobileView.h"

namespace play {

namespace {

using runtime::DisplayObject;
using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

constexpr double FRAME_MS = 1000.0 / runtime::Scheduler::FRAME_RATE;

// A child of a scene by "name" (the current scene) or "Scene.name", as the facts read it.
struct ChildState {
    // Tells a missing child from a hidden one: both have visible false, but only a hidden one
    // satisfies the fact "hidden".
    bool found = false;
    bool visible = false;
    // Asks for visibility as well as mouse input, but not whether something covers the child.
    bool touchable = false;
    // Stays 0 for a hot spot, which has no frames here.
    int frame = 0;
};

std::shared_ptr<zorvi::model::Scene> sceneOf(const zorvi::model::Game& game, const std::string& name) {
    return name.empty() ? game.sceneNavigator()->currentScene() : game.sceneNavigator()->sceneByName(name);
}

// Splits at the first dot: "Hall.door" is the child door of scene Hall, while "door" alone is
// looked up in the current scene. An unknown scene or child gives the default state, with found
// false.
ChildState childState(const zorvi::model::Game& game, const std::string& path) {
    const auto dot = path.find('.');
    const auto scene = sceneOf(game, dot == std::string::npos ? std::string() : path.substr(0, dot));
    const std::string name = dot == std::string::npos ? path : path.substr(dot + 1);
    if (!scene) return {};
    // Objects are asked first, so an object hides a hot spot of the same name.
    if (const auto object = scene->objectByName(name)) {
        const auto view = object->view();
        return {true, object->visible(), object->visible() && object->mouseEnabled(),
                view ? view->currentFrame() : object->currentFrame()};
    }
    if (const auto hotSpot = scene->hotSpotByName(name)) {
        return {true, hotSpot->visible(), hotSpot->visible() && hotSpot->mouseEnabled(), 0};
    }
    return {};
}

// The whole word must be digits after an optional sign: "-5" passes, while "" and "12a" throw, the
// first because nothing was read and the second because reading stopped before the end.
int number(const std::string& word, const std::string& what) {
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (end == word.c_str() || *end != '\0') throw PlayError(what + " is no whole number: \"" + word + "\"");
    return static_cast<int>(value);
}

}  // namespace

Player::Player(Program& program, PlayOptions options)
    : program_(program), options_(std::move(options)), remote_(std::make_unique<RemoteControl>(*this)) {}

// The meter is attached to a scheduler in the program's host, and the program is only referenced
// here, so it can outlive the player and its meter.
Player::~Player() { meter_.detach(); }

std::shared_ptr<zorvi::model::Game> Player::game() const { return program_.game(); }

runtime::Stage& Player::stage() const { return program_.host().stage(); }

// The meter is paused again before either exception leaves, so that the player's own work and the
// observers' are not counted.
void Player::guarded(const std::function<void()>& work) {
    meter_.resume();
    try {
        work();
    } catch (const PlayError&) {
        meter_.pause();
        throw;
    } catch (const std::exception& thrown) {
        meter_.pause();
        throw PlayError(std::string("the game threw: ") + thrown.what());
    }
    meter_.pause();
}

void Player::startProgram() { beginRun([this] { program_.start(); }); }

void Player::restartProgram() { beginRun([this] { program_.restart(); }); }

void Player::beginRun(const std::function<void()>& run) {
    // The meter leaves the run's clock before the run's host goes.
    meter_.detach();
    guarded(run);
    // The host is asked for again here, after the run has begun, because a restart replaces it. If
    // the run throws, the meter stays detached.
    meter_.attach(program_.host().time().scheduler());
    // Nothing can be touched before the first frame is on the screen.
    advance(FRAME_MS);
}

// Cuts the time into frames with a shorter last step: were a frame 40 ms, 100 ms would pass as 40,
// 40 and 20. Zero or less passes no time and tells the observer nothing.
void Player::advance(double ms) {
    // Repeated subtraction of a fraction can leave a tiny rest above zero; the small bound keeps
    // that from becoming one more frame.
    for (double left = ms; left > 1e-9; left -= FRAME_MS) {
        const double step = std::min(left, FRAME_MS);
        guarded([this, step] { program_.host().advance(step); });
        playedMs_ += step;
        if (observer_ != nullptr) observer_->afterFrame(*this);
    }
}

void Player::waitUntil(const std::function<bool()>& condition, double limitMs, const std::string& what) {
    // The condition is tested before any time passes and again before the limit is, so a fact that
    // already holds costs nothing and one that comes true on the last frame still counts.
    for (double waited = 0; !condition(); waited += FRAME_MS) {
        if (waited >= limitMs) {
            throw PlayError(what + " did not come within " + std::to_string(static_cast<int>(limitMs / 1000)) + " s (" + describeState() + ")");
        }
        advance(FRAME_MS);
    }
}

// The observer comes before the pause, so it sees the state the input itself left, before any
// later frame changes it.
void Player::afterInput(double pauseMs) {
    if (observer_ != nullptr) observer_->afterTouch(*this);
    advance(pauseMs);
}

// Each round finds the target again, since the scene may have changed or rebuilt it meanwhile. A
// target that exists but cannot be reached leaves the reason in why for the failure message.
void Player::touch(const TargetFinder& find, const std::string& what) {
    std::string why;
    for (double waited = 0;; waited += FRAME_MS) {
        why.clear();
        const DisplayObjectPtr target = find(why);
        if (target) {
            const Reach reach = Reach::of(stage(), *target);
            if (reach.point) {
                touchAt(*reach.point);
                return;
            }
            why = reach.why;
        }
        // Stands after the attempt and before the covers are dealt with, so even a limit of 0
        // gives one try.
        if (waited >= options_.waitLimitMs) {
            throw PlayError("cannot touch " + what + " within " + std::to_string(static_cast<int>(options_.waitLimitMs / 1000)) +
                            " s: " + why + " (" + describeState() + ")");
        }
        // The phone's inventory panel: a player opens it for a slot, and closes it when it covers the
        // screen; an advert over the game is closed. Each of those touches lets time pass.
        if (target && (opensPhonePanelFor(*target) || closesPhonePanelFor(*target) || closesAdvertOver(*target))) continue;
        advance(FRAME_MS);
    }
}

// A game can exist without being displayed; only a view that is on the stage counts, which leaves
// touches on the menu out of touchesInGame_.
bool Player::gameOnScreen() const {
    const auto running = game();
    return running && running->view() && running->view()->stage() != nullptr;
}

void Player::touchAt(runtime::Point at) {
    // Asked before the tap, because the tap itself may put the game on the screen or take it off.
    // A touch refused under byKeys throws before either counter moves.
    if (gameOnScreen()) {
        if (options_.byKeys) throw PlayError("a touch on the game's screen, where the remote's keys alone play");
        ++touchesInGame_;
    }
    ++touches_;
    guarded([this, at] { program_.host().tap(at.x, at.y); });
    afterInput(options_.touchPauseMs);
}

// Down and up go out in one step with no time between them, so the key is never held across a
// frame.
void Player::pressKey(std::uint32_t code) {
    ++keys_;
    guarded([this, code] {
        program_.host().keyDown(code);
        program_.host().keyUp(code);
    });
    afterInput(options_.keyPauseMs);
}

bool Player::isIdle() const {
    const auto running = game();
    // False without a game on view, so an "idle" action given during the menu waits for a game to
    // come up.
    if (!running || !running->view()) return false;
    // An animated transition locks the input from its start to its end; one without animation is over
    // within its call.
    return !running->savesHeld() && !running->animationManager()->isPlaying() &&
           running->view()->sceneContainer()->mouseChildren();
}

void Player::save() {
    const auto running = game();
    if (!running) throw PlayError("no game to save");
    guarded([&running] {
        running->save();
        // Waits for the writes to finish, so that an action after this one, such as a restart,
        // finds the save in the store.
        runtime::LocalStore::waitForPendingWrites();
    });
}

// Finders.

Player::TargetFinder Player::sceneChild(const std::string& name) const {
    // The name is captured by value because the finder is kept and called after this method has
    // returned. The game and scene are looked up on each call, so a finder made before a scene
    // change searches the new scene.
    return [this, name](std::string& why) -> DisplayObjectPtr {
        const auto running = game();
        // The comma sets why first and then returns null.
        if (!running) return why = "no game", nullptr;
        const auto scene = running->sceneNavigator()->currentScene();
        if (!scene) return why = "no scene", nullptr;
        if (const auto object = scene->objectByName(name)) return object->view();
        if (const auto hotSpot = scene->hotSpotByName(name)) return hotSpot->view();
        why = scene->name().value_or("") + " has no child " + name;
        return nullptr;
    };
}

Player::TargetFinder Player::slot(const std::string& item) const {
    return [this, item](std::string& why) -> DisplayObjectPtr {
        const auto running = game();
        if (!running) return why = "no game", nullptr;
        const auto held = running->inventory()->itemByName(item);
        if (!held) return why = item + " is not held", nullptr;
        return held->view();
    };
}

Player::TargetFinder Player::dialogue() const {
    return [this](std::string& why) -> DisplayObjectPtr {
        const auto running = game();
        const auto open = running ? running->dialogManager()->activeDialog() : nullptr;
        // An active dialogue without a view counts as none, since there would be nothing to touch.
        if (!open || !open->view()) return why = "no dialogue is open", nullptr;
        return open->view();
    };
}

Player::TargetFinder Player::backButton() const {
    return [this](std::string& why) -> DisplayObjectPtr {
        const auto running = game();
        const auto navigator = running ? running->sceneNavigator()->view() : nullptr;
        if (!navigator) return why = "no scene navigator", nullptr;
        // Given whether it is shown or not; touch() leaves it to Reach to decide if it can be
        // touched, while the monkey aims at it regardless.
        return navigator->backButton();
    };
}

Player::TargetFinder Player::icon(const std::string& name) const {
    return [this, name](std::string& why) -> DisplayObjectPtr {
        const auto running = game();
        const auto bar = running ? running->inGameMenu()->view() : nullptr;
        if (!bar) return why = "no icon bar", nullptr;
        auto found = bar->icon(name);
        if (!found) why = "the icon bar has no " + name;
        return found;
    };
}

Player::TargetFinder Player::menuButton(const std::string& id) const {
    return [this, id](std::string& why) -> DisplayObjectPtr {
        auto button = program_.menuButton(id);
        if (!button) why = "the menu shows no button " + id;
        return button;
    };
}

Player::TargetFinder Player::questionButton(const std::string& key) const {
    // Searches the whole stage and not the game's model, so it finds the engine's questions and
    // the menu's alike. The key is turned into its text on each call.
    return [this, key](std::string& why) -> DisplayObjectPtr {
        // The engine's modal buttons bear their line keys; the menu's dialog buttons show their texts.
        const std::string text = program_.lineText(key);
        auto found = TreeSearch::topmost(stage(), [&](const DisplayObject& object) {
            return object.name() == key || (object.className() == "DialogButton" && TreeSearch::showsText(object, text));
        });
        if (!found) why = "no question offers " + key;
        return found;
    };
}

Player::TargetFinder Player::shownOfClass(const std::string& className) const {
    return [this, className](std::string& why) -> DisplayObjectPtr {
        auto found = TreeSearch::topmost(stage(), [&](const DisplayObject& object) { return object.className() == className; });
        if (!found) why = "nothing of class " + className + " is shown";
        return found;
    };
}

Player::TargetFinder Player::shownNamed(const std::string& name) const {
    return [this, name](std::string& why) -> DisplayObjectPtr {
        auto found = TreeSearch::topmost(stage(), [&](const DisplayObject& object) { return object.name() == name; });
        if (!found) why = "nothing named " + name + " is shown";
        return found;
    };
}

void Player::touchSlot(const std::string& item) {
    // Under byKeys a pointer touch on the game's screen is refused by touchAt(), so the game's own
    // touches must branch off to the remote here.
    if (options_.byKeys) return remote_->enterOnSlot(item);
    touch(slot(item), "the slot of " + item);
}

void Player::touchBackButton() {
    if (options_.byKeys) return remote_->enterOnMark(remote_->backButtonMark(), "the back button");
    touch(backButton(), "the back button");
}

// The pointer way waits for the close button up to the limit; the key way sends Enter at once. The
// count goes up after either, and not when the input throws.
void Player::closeAdvert() {
    if (options_.byKeys) {
        pressKey(zorvi::gameplay::KeyboardHighlights::KEY_ENTER);
    } else {
        touch(shownNamed(runtime::InterstitialScreen::CLOSE_BUTTON_NAME), "the advert's close button");
    }
    countAdvertClosed();
}

void Player::touchDialogue() {
    if (options_.byKeys) return remote_->enterOnDialogue();
    touch(dialogue(), "the dialogue");
}

// Null for any other kind of inventory view, which turns the two panel helpers into no-ops there.
std::shared_ptr<zorvi::view::mobile::InventoryMobileView> Player::phoneInventory() const {
    const auto running = game();
    return running ? std::dynamic_pointer_cast<zorvi::view::mobile::InventoryMobileView>(running->inventory()->view()) : nullptr;
}

// Probes the centre of the target's bounds in stage coordinates: x 100, y 50, width 40 and height
// 20 give the point 120, 60. It then climbs from what was hit through its parents, because the hit
// is usually a part deep inside the cover. A cover that leaves the centre free is not found.
const DisplayObject* Player::coverOf(const DisplayObject& target, const std::function<bool(const DisplayObject&)>& cover) const {
    const runtime::Rectangle bounds = target.getBounds(&stage());
    const auto hit = stage().input().targetAt({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    for (const DisplayObject* object = hit.get(); object != nullptr; object = object->parent()) {
        if (cover(*object)) return object;
    }
    return nullptr;
}

bool Player::closesAdvertOver(const DisplayObject& target) {
    const auto* advert = dynamic_cast<const runtime::InterstitialScreen*>(
        coverOf(target, [](const DisplayObject& object) { return dynamic_cast<const runtime::InterstitialScreen*>(&object) != nullptr; }));
    if (advert == nullptr) return false;
    const auto close = advert->closeButton();
    // The lambda holds the button by shared pointer, so it stays alive even if the tap removes the
    // advert.
    touch([close](std::string&) -> DisplayObjectPtr { return close; }, "the advert's close button");
    countAdvertClosed();
    return true;
}

bool Player::opensPhonePanelFor(const DisplayObject& target) {
    const auto phone = phoneInventory();
    // The icon must be left out: it belongs to the panel's view, and while it could not be
    // reached, touching it would call this method for the icon again without end.
    if (!phone || phone->isOpen() || !phone->contains(&target) || phone->iconContainer()->contains(&target)) return false;
    touch([phone](std::string&) -> DisplayObjectPtr { return phone->iconContainer(); }, "the inventory icon");
    return true;
}

bool Player::closesPhonePanelFor(const DisplayObject& target) {
    const auto phone = phoneInventory();
    // Compares addresses, so only this very panel counts as the cover, be it the object hit or a
    // container above it.
    if (!phone || !phone->isOpen() || !coverOf(target, [&phone](const DisplayObject& object) { return &object == phone.get(); })) {
        return false;
    }
    touch([phone](std::string&) -> DisplayObjectPtr { return phone->exitOverlay(); }, "the screen beside the inventory panel");
    return true;
}

void Player::touchSceneChild(const std::string& name) {
    if (options_.byKeys) return remote_->enterOnMark(name, name);
    touch(sceneChild(name), name);
}

// The first touch is made without looking, and its wait is what lets a dialogue open late. The
// game is asked for again each round because a touch may end it. The first touch counts towards
// the limit: with 40, the failure comes after 40 touches.
void Player::closeDialogue() {
    touchDialogue();
    for (int taps = 1; game() && game()->dialogManager()->hasDialogOpened(); ++taps) {
        if (taps >= options_.repeatLimit) throw PlayError("the dialogue does not close (" + describeState() + ")");
        touchDialogue();
    }
}

// Actions.

void Player::play(const Action& action, const std::string& file) {
    meter_.setLine(action.line);
    try {
        // An "expect" carries a fact as well, but it makes no touch to repeat; it goes to
        // playOnce(), which waits for the fact.
        if (action.fact && action.verb != "expect") {
            playRepeated(action);
        } else {
            playOnce(action);
        }
    } catch (const PlayError& error) {
        throw PlayError(file + ":" + std::to_string(action.line) + ": " + action.text + ": " + error.what());
    }
}

void Player::playRepeated(const Action& action) {
    // The fact is tested first, so an action whose fact already holds does nothing. The limit
    // counts rounds: "use" makes two touches in each.
    for (int touches = 0; !holds(*action.fact); ++touches) {
        if (touches >= options_.repeatLimit) {
            throw PlayError("\"" + action.fact->text + "\" does not hold after " + std::to_string(touches) + " touches (" + describeState() + ")");
        }
        playOnce(action);
    }
}

void Player::playOnce(const Action& action) {
    const std::string& verb = action.verb;
    // at() makes a missing word throw instead of reading past the end.
    const auto word = [&action](std::size_t index) -> const std::string& { return action.words.at(index); };
    if (verb == "start") {
        startProgram();
    } else if (verb == "restart") {
        restartProgram();
    } else if (verb == "menu") {
        touch(menuButton(word(0)), "the menu button " + word(0));
    } else if (verb == "tap") {
        // "tap" looks among the current scene's children and follows byKeys, while "touch" below
        // looks for a display name anywhere on the stage and always uses the pointer.
        touchSceneChild(word(0));
    } else if (verb == "touch") {
        touch(shownNamed(word(0)), word(0));
    } else if (verb == "touch-class") {
        touch(shownOfClass(word(0)), word(0));
    } else if (verb == "slot") {
        touchSlot(word(0));
    } else if (verb == "use") {
        touchSlot(word(0));
        touchSceneChild(word(1));
    } else if (verb == "combine") {
        touchSlot(word(0));
        touchSlot(word(1));
    } else if (verb == "dialog") {
        touchDialogue();
    } else if (verb == "close") {
        closeDialogue();
    } else if (verb == "back") {
        touchBackButton();
    } else if (verb == "icon") {
        touch(icon(word(0)), "the icon " + word(0));
    } else if (verb == "answer") {
        touch(questionButton(word(0)), "the answer " + word(0));
    } else if (verb == "point") {
        touchAt({static_cast<double>(number(word(0), "x")), static_cast<double>(number(word(1), "y"))});
    } else if (verb == "key") {
        pressKey(static_cast<std::uint32_t>(number(word(0), "the key code")));
    } else if (verb == "wait") {
        advance(number(word(0), "the time"));
    } else if (verb == "idle") {
        waitUntil([this] { return isIdle(); }, options_.waitLimitMs, "a moment with nothing running");
    } else if (verb == "save") {
        if (options_.byKeys) {
            remote_->pressSave();
        } else {
            save();
        }
    } else if (verb == "screenshot") {
        // Makes missing parent folders too, and does nothing when the folder is there.
        std::filesystem::create_directories(options_.screenshotFolder);
        program_.host().screenshot((options_.screenshotFolder / word(0)).string());
    } else if (verb == "expect") {
        waitUntil([this, &action] { return holds(*action.fact); }, options_.waitLimitMs, "\"" + action.fact->text + "\"");
    } else {
        throw PlayError("no action " + verb);
    }
}

// Facts.

bool Player::holds(const Fact& fact) const {
    return std::any_of(fact.alternatives.begin(), fact.alternatives.end(),
                       [this](const Fact::Term& term) { return holds(term) != term.negated; });
}

bool Player::holds(const Fact::Term& term) const {
    const std::string& kind = term.kind;
    const std::string argument = term.words.empty() ? std::string() : term.words.front();
    // This fact and the next two are answered before the game is asked for, because they can hold
    // when there is none.
    if (kind == "ending") return program_.endingScreen() != nullptr;
    if (kind == "save") return program_.hasSave();
    if (kind == "menu") return !game() && program_.menuButton("newGame") != nullptr;
    const auto running = game();
    if (!running || !running->sceneNavigator()) return false;
    const auto& inventory = *running->inventory();
    if (kind == "scene") return currentScene() == argument;
    // The location is the bottom of the scene stack and the current scene its top: with Hall under
    // Desk, "location Hall" and "scene Desk" both hold.
    if (kind == "location") return !sceneStack().empty() && sceneStack().front() == argument;
    if (kind == "held") return inventory.hasItem(argument);
    if (kind == "collected") return inventory.wasCollectedItem(argument);
    if (kind == "used") return inventory.wasUsedItem(argument);
    // The word "none" is reserved for an empty selection, so an item of that name could not be
    // asked for.
    if (kind == "selected") return argument == "none" ? inventory.selectedItem() == nullptr : inventory.isSelectedItem(argument);
    if (kind == "shown") return childState(*running, argument).visible;
    if (kind == "hidden") {
        const ChildState state = childState(*running, argument);
        return state.found && !state.visible;
    }
    if (kind == "touchable") return childState(*running, argument).touchable;
    if (kind == "frame") return childState(*running, argument).frame == number(term.words.at(1), "the frame");
    if (kind == "dialog") return running->dialogManager()->hasDialogOpened();
    if (kind == "line") {
        const auto open = running->dialogManager()->activeDialog();
        return open && open->view() && open->activeLine() == argument;
    }
    if (kind == "idle") return isIdle();
    throw PlayError("no fact " + kind);
}

std::vector<std::string> Player::sceneStack() const {
    std::vector<std::string> names;
    const auto running = game();
    if (!running || !running->sceneNavigator()) return names;
    const auto& navigator = *running->sceneNavigator();
    const auto& stack = *navigator.sceneStack();
    // The stack holds ids, which the navigator resolves to scenes. One without a scene or a name
    // becomes "?", so the list keeps the depth of the stack.
    for (std::int32_t index = 0; index < stack.length(); ++index) {
        const auto scene = navigator.sceneById(std::static_pointer_cast<Tavik::ManagedObjectId>(stack.objectAt(index)));
        names.push_back(scene ? scene->name().value_or("?") : "?");
    }
    return names;
}

std::string Player::currentScene() const {
    const auto stack = sceneStack();
    return stack.empty() ? std::string() : stack.back();
}

// Reads the state without passing time, so a failure message shows the moment of the failure, for
// example "scene Hall Desk; held: key; selected key".
std::string Player::describeState() const {
    if (program_.endingScreen()) return "the ending screen";
    const auto running = game();
    if (!running || !running->sceneNavigator()) return program_.menuButton("newGame") ? "the menu" : "no game";
    std::string text = "scene";
    for (const std::string& scene : sceneStack()) text += " " + scene;
    const auto& inventory = *running->inventory();
    text += "; held:";
    const auto& items = *inventory.items();
    for (std::int32_t index = 0; index < items.length(); ++index) {
        text += " " + std::static_pointer_cast<zorvi::model::Item>(items.objectAt(index))->name().value_or("?");
    }
    if (const auto selected = inventory.selectedItem()) text += "; selected " + selected->name().value_or("?");
    if (const auto open = running->dialogManager()->activeDialog(); open && open->view()) {
        text += "; line " + open->activeLine().value_or("");
    }
    // This and the next two name the conditions that keep isIdle() false, so a failed wait for
    // idle shows which of them was in the way.
    if (running->view() && !running->view()->sceneContainer()->mouseChildren()) text += "; input locked";
    if (running->savesHeld()) text += "; a step waits for its sound";
    if (running->animationManager()->isPlaying()) text += "; a cut-scene plays";
    std::string why;
    // Calls the finder directly for a yes or no; the reason it may set is not needed.
    if (shownOfClass("InterstitialScreen")(why)) text += "; an advert covers the screen";
    return text;
}

}  // namespace play
