// A play script: plain text, one action a line, read as a player's walk through the game.
//
//   # a comment; blank lines are ignored
//   start                          the program's first run
//   menu newGame                   a touch on the menu's button
//   step Take the plate of stew    a step of the walk: its indented lines below are its own
//     in Scene1                    the scene it is played in (the driver walks there first)
//     done collected ItemFood      what holds once it is done
//     tap food                     its actions
//   route Scene2 from Scene6: tap storage         how to zoom into a scene, for the walks
//
// The whole format, with every action and fact, is in docs/play-driver.md.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace play {

// A fault in a script's text, with its file and line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A fact about the game: one term, or alternatives joined by "|", of which one must hold.
struct Fact {
    struct Term {
        bool negated = false;
        std::string kind;
        std::vector<std::string> words;
    };
    std::vector<Term> alternatives;
    std::string text;
};

struct Action {
    int line = 0;
    std::string verb;
    std::vector<std::string> words;
    // expect: the fact; a repeatable touch: repeated until this holds.
    std::optional<Fact> fact;
    std::string text;
};

struct Step {
    int line = 0;
    std::string title;
    std::string scene;
    // Without one, a step is always played (reading a clue changes nothing a fact could tell).
    std::optional<Fact> done;
    std::vector<Action> actions;
};

struct Route {
    int line = 0;
    std::string scene;
    std::string parent;
    std::vector<Action> actions;
};

// The script in its order: actions outside the steps and the steps themselves.
struct Entry {
    std::optional<Action> action;
    std::optional<Step> step;
};

struct Script {
    std::string file;
    std::vector<Entry> entries;
    std::vector<Route> routes;

    static Script read(const std::string& file);
    static Script parse(const std::string& text, const std::string& file);
    // One action, as a route's or the monkey's; a ScriptError names the file and line.
    static Action parseAction(const std::string& text, int line, const std::string& file);
    static Fact parseFact(const std::string& text, int line, const std::string& file);

    std::vector<const Step*> steps() const;
};

}  // namespace play
