/*
 * Drives a player through a script's entries, each of which is a lone action or a step bound to a
 * scene. A step whose done-fact holds is skipped; otherwise goTo() brings the player to its scene,
 * its actions are played and the done-fact is checked. goTo() plans with chainTo() but makes one
 * move at a time and looks again at where the player stands. finish() also clears dialogues,
 * adverts and the like between steps, since it may begin from an arbitrary state.
 */
#include "play/Walker.h"

#include <algorithm>

#include "game/MarlowickSplash.h"
#include "game/MenuButtons.h"
#include "play/Player.h"
#include "play/Program.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/DialogManager.h"

namespace play {

namespace {

// More hops than any zoom stack of the game holds.
constexpr int MAX_DEPTH = 8;
// Loose ends tied in one go before the walker gives up: more than a player meets at once.
constexpr int MAX_LOOSE_ENDS = 40;
// The in-app web page's exit button: the shell shows the Interface movie's "ExitButton" over the page.
const std::string WEB_PAGE_EXIT_CLASS = "ExitButton";
const std::string& NEW_GAME = game::MenuButtons::BUTTON_NEW_GAME;
const std::string& CONTINUE = game::MenuButtons::BUTTON_CONTINUE;

}  // namespace

Walker::Walker(Player& player, const Script& script, std::ostream* log) : player_(player), script_(script), log_(log) {}

void Walker::say(const std::string& text) const {
    if (log_ != nullptr) *log_ << text << "\n";
}

void Walker::playAction(const Action& action) {
    say("  " + action.text);
    player_.play(action, script_.file);
}

void Walker::playThrough() {
    for (const Entry& entry : script_.entries) {
        if (entry.action) {
            playAction(*entry.action);
        } else {
            playStep(*entry.step);
        }
    }
}

void Walker::playOpening() {
    for (const Entry& entry : script_.entries) {
        // A script without steps has all its actions played here.
        if (entry.step) return;
        playAction(*entry.action);
    }
}

void Walker::enterGame() {
    say("the program started, the game entered");
    player_.startProgram();
    // A program without a menu has its game already, so there is nothing to touch.
    if (player_.game()) return;
    std::string why;
    // A touch on the sponsor's logo skips the splash.
    if (player_.shownOfClass("MarlowickSplash")(why)) player_.touch(player_.shownNamed(game::MarlowickSplash::LOGO_NAME), "the splash's logo");
    // The new-game button is the sign that the menu is up; whether Continue is offered is asked
    // only afterwards.
    player_.waitUntil([this] { return player_.program().menuButton(NEW_GAME) != nullptr; }, player_.options().waitLimitMs,
                      "the menu's buttons");
    player_.touch(player_.menuButton(player_.program().menuButton(CONTINUE) ? CONTINUE : NEW_GAME), "the menu's button");
    player_.waitUntil([this] { return player_.isIdle(); }, player_.options().waitLimitMs, "the game");
}

void Walker::finish() {
    // Needed before the first step as well, because the game may have been left in the middle of a
    // dialogue or with an item selected.
    tieUpLooseEnds();
    for (const Step* step : script_.steps()) {
        // A game already ended leaves nothing to do but the closing.
        if (player_.program().endingScreen()) break;
        playStep(*step);
        tieUpLooseEnds();
    }
    playClosing();
}

void Walker::playClosing() {
    // The base of a reverse iterator points one past its element, so the loop begins right after
    // the last step. Without any step it is the beginning, and every entry is played.
    const auto last = std::find_if(script_.entries.rbegin(), script_.entries.rend(), [](const Entry& entry) { return entry.step.has_value(); });
    for (auto entry = last.base(); entry != script_.entries.end(); ++entry) playAction(*entry->action);
}

void Walker::playStep(const Step& step) {
    // Tested before any walking, so a finished step costs no touches and its scene need not be
    // reachable any more.
    if (step.done && player_.holds(*step.done)) {
        say("step " + step.title + ": done already");
        skipped_.push_back(step.title);
        return;
    }
    say("step " + step.title);
    player_.meter().setLine(step.line);
    try {
        goTo(step.scene);
    } catch (const PlayError& error) {
        // Adds the script's file and line, which goTo() does not know.
        throw PlayError(script_.file + ":" + std::to_string(step.line) + ": the way to " + step.scene + ": " + error.what());
    }
    for (const Action& action : step.actions) player_.play(action, script_.file);
    if (step.done) {
        // The done-fact is played as an ordinary expect action, so a step whose actions ran
        // without effect fails here and not in some later step.
        Action check{step.line, "expect", {}, step.done, "done " + step.done->text};
        player_.play(check, script_.file);
    }
    ++played_;
}

// Works backwards from the wanted scene to the location. With routes hall to desk and desk to
// drawer, asking for drawer from hall recurses to hall, then appends desk and drawer: hall, desk,
// drawer. The first hop has no route; an empty result means no way was found. Routes are tried in
// script order, and one whose parent leads nowhere gives way to the next. The depth limit ends
// routes that run in a circle.
std::vector<Walker::Hop> Walker::chainTo(const std::string& scene, const std::string& location, int depth) const {
    if (scene == location) return {{scene, nullptr}};
    if (depth > MAX_DEPTH) return {};
    for (const Route& route : script_.routes) {
        if (route.scene != scene) continue;
        std::vector<Hop> chain = chainTo(route.parent, location, depth + 1);
        if (chain.empty()) continue;
        chain.push_back({scene, &route});
        return chain;
    }
    return {};
}

void Walker::goTo(const std::string& scene) {
    // Each pass makes at most one move, out or in, and plans anew from the real state; the limit
    // stops a walk that keeps going back and forth.
    for (int moves = 0; player_.currentScene() != scene; ++moves) {
        if (moves > MAX_DEPTH * 2) throw PlayError("the walk does not get there (" + player_.describeState() + ")");
        // Where the player stands once what is under way has ended (a fade, a script's own zoom-out).
        player_.waitUntil([this] { return player_.isIdle(); }, player_.options().waitLimitMs, "a moment with nothing running");
        if (player_.currentScene() == scene) return;
        const std::vector<std::string> stack = player_.sceneStack();
        const std::vector<Hop> chain = stack.empty() ? std::vector<Hop>{} : chainTo(scene, stack.front());
        if (chain.empty()) throw PlayError("no route leads to " + scene + " (" + player_.describeState() + ")");
        // Counts the scenes that the stack and the chain share from the location up. With the
        // stack hall, desk and the chain hall, shelf it is 1: the stack is longer, so the back
        // button leaves desk, and the next pass enters shelf. Both begin with the location, so the
        // count is at least 1 and the hop taken below has a route.
        std::size_t shared = 0;
        while (shared < stack.size() && shared < chain.size() && stack[shared] == chain[shared].scene) ++shared;
        if (stack.size() > shared) {
            player_.touchBackButton();
            // Waits for any change of the stack, not for a certain scene; the next pass sees where
            // the player came out.
            player_.waitUntil([this, &stack] { return player_.sceneStack() != stack; }, player_.options().waitLimitMs,
                              "the zoom-out");
            continue;
        }
        const Hop& next = chain[shared];
        for (const Action& action : next.route->actions) player_.play(action, script_.file);
        player_.waitUntil([this, &next] { return player_.currentScene() == next.scene; }, player_.options().waitLimitMs,
                          "the way into " + next.scene);
    }
}

void Walker::tieUpLooseEnds() {
    // Clears one thing per round and then waits again, as closing one may bring up another. What
    // lies over the game (advert, question, web page) is dealt with before the dialogue and the
    // selection.
    for (int round = 0; round < MAX_LOOSE_ENDS; ++round) {
        // A missing game or the ending screen also ends the wait, because nothing is left to tie
        // up then.
        player_.waitUntil([this] { return !player_.game() || player_.program().endingScreen() || player_.isIdle(); },
                          player_.options().waitLimitMs, "a moment with nothing running");
        if (player_.program().endingScreen() || !player_.game()) return;
        std::string why;
        if (player_.shownOfClass("InterstitialScreen")(why)) {
            player_.closeAdvert();
        } else if (player_.questionButton("buttonOK")(why)) {
            player_.touch(player_.questionButton("buttonOK"), "the answer buttonOK");
        } else if (player_.shownOfClass(WEB_PAGE_EXIT_CLASS)(why)) {
            player_.touch(player_.shownOfClass(WEB_PAGE_EXIT_CLASS), "the web page's exit button");
        } else if (player_.game()->dialogManager()->hasDialogOpened()) {
            player_.touchDialogue();
        } else if (const auto selected = player_.game()->inventory()->selectedItem()) {
            // Touching the slot of the selected item again is what drops the selection.
            player_.touchSlot(selected->name().value_or(""));
        } else {
            return;
        }
    }
    throw PlayError("the loose ends do not end (" + player_.describeState() + ")");
}

}  // namespace play
