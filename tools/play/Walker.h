// Walks a script's steps: each in its scene, which the walker reaches first by touches as a player would
// (the back button down the zoom stack, then the script's routes up to the scene), and each only while
// its done-fact does not hold yet. So the same steps play the game from a new game, and finish it from any
// state a player can leave it in: a continued save, or what a monkey left behind.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "play/Script.h"

namespace play {

class Player;

class Walker {
public:
    Walker(Player& player, const Script& script, std::ostream* log = nullptr);

    // The whole script in its order: the actions outside the steps, and every step not yet done.
    void playThrough();
    // The actions before the first step: the program's start and the way into a new game.
    void playOpening();
    // The program started and the game entered as a player does: the splash skipped, Continue where the
    // menu offers it, else Play (a program without a menu enters its game by itself).
    void enterGame();
    // From the game as it stands: its loose ends tied up, then every step not yet done, in order, and the
    // script's closing; the other actions outside the steps (the program's start, the menu, saves and
    // restarts) are left out.
    void finish();
    // The actions after the last step: what holds at the end of the walk.
    void playClosing();

    void playStep(const Step& step);
    // Reaches the scene by touches; a PlayError when no route leads there from the location.
    void goTo(const std::string& scene);
    // Ends what stands in the way of the next step: a dialogue, a selection, a question, a web page.
    void tieUpLooseEnds();

    // Steps whose done-fact held before they were played.
    const std::vector<std::string>& skippedSteps() const { return skipped_; }
    int playedSteps() const { return played_; }

private:
    struct Hop {
        std::string scene;
        const Route* route = nullptr;
    };
    // From the location down to the scene, each hop with the route that zooms into it.
    std::vector<Hop> chainTo(const std::string& scene, const std::string& location, int depth = 0) const;
    void say(const std::string& text) const;
    void playAction(const Action& action);

    Player& player_;
    const Script& script_;
    std::ostream* log_;
    std::vector<std::string> skipped_;
    int played_ = 0;
};

}  // namespace play
