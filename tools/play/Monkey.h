// Random touches with a fixed seed, as a child hands the game back: points anywhere on the scene, the
// current scene's named children, the held items' slots (the phone's inventory icon while its panel is
// closed), the dialogue box (or a question's button, or a web page's exit button), the back button and the
// icons, each wherever it is, hidden or covered or not, with a random pause after each.
#pragma once

#include <map>
#include <random>
#include <string>

#include "runtime/display/Point.h"

namespace runtime {
class DisplayObject;
}

namespace play {

class Player;

class Monkey {
public:
    Monkey(Player& player, unsigned seed);

    // count touches; a PlayError, naming the touch and what it aimed at, when the game throws.
    void touch(int count);

    // Touches made by kind of aim.
    const std::map<std::string, int>& touchesByKind() const { return byKind_; }

private:
    // Where the next touch goes, and what it aims at.
    runtime::Point aim(std::string& kind);
    runtime::Point anywhere();
    runtime::Point inside(const runtime::DisplayObject& target);
    bool pick(int count, int& index);

    Player& player_;
    std::mt19937 random_;
    std::map<std::string, int> byKind_;
};

}  // namespace play
