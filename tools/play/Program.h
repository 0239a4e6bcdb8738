// One program that the play driver plays: its headless host, the game it runs, and the screens around the
// game. The driver makes every touch itself through the host's pointer and key input; a program only says
// where things are and starts its runs.
//
// A program runs on one data folder (its local stores) for all its runs: restart() ends the run under way
// at once, as if the process were killed once its writes had reached the disk, and starts the next one on
// the same folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace runtime {
class DisplayObject;
class HeadlessHost;
}  // namespace runtime
namespace zorvi::model {
class Game;
}

namespace play {

class Program {
public:
    virtual ~Program() = default;

    // The first run.
    virtual void start() = 0;
    // The next run on the same data folder.
    virtual void restart() = 0;

    // The host of the run under way; a StateError before start().
    virtual runtime::HeadlessHost& host() = 0;
    // The game being played; none before Play or Continue, and once it has ended.
    virtual std::shared_ptr<zorvi::model::Game> game() const = 0;
    // The menu's button of that id ("newGame", "continue", "moreGames", "marlowick"); none where the menu
    // shows none.
    virtual std::shared_ptr<runtime::DisplayObject> menuButton(const std::string& id) const = 0;
    // The ending screen once it is shown.
    virtual std::shared_ptr<runtime::DisplayObject> endingScreen() const = 0;
    // The text of a line key in the game's language, for the buttons of the menu's dialogs.
    virtual std::string lineText(const std::string& key) const = 0;
    // Whether the store holds a save that the running version can continue.
    virtual bool hasSave() const = 0;
    // The file of the save's store in the data folder: copied away and back by the every-step run.
    virtual std::filesystem::path saveFile() const = 0;
};

}  // namespace play
