// The whole program headless: the entry object on a screen of the player's device, with the run's
// download service, its stores in a data folder of its own (a fresh one, removed at the end, unless one is
// given), and the menu, the games and the ending screen it shows.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "play/Program.h"
#include "runtime/device/DeviceFacts.h"

namespace game {
class Main;
}
namespace runtime {
class DownloadService;
}
namespace zorvi::model {
class Language;
}

namespace play {

struct ShellOptions {
    // 1280 x 800 at 160 dpi is a phone (too wide for a tablet); 1024 x 768 at 132 dpi a tablet.
    runtime::ScreenFacts screen{1280, 800, 160};
    // A debugging runtime shows no splash.
    bool debugger = false;
    // The flavour the user asks the program to play as (runtime::DeviceFacts::FLAVOUR_TV...); none: the
    // menu's own choice of tablet or phone by the screen.
    std::string flavour;
    // Kept after the run; without one, a fresh folder that goes with the program.
    std::optional<std::filesystem::path> dataFolder;
};

class ShellProgram : public Program {
public:
    explicit ShellProgram(ShellOptions options = {});
    ~ShellProgram() override;
    ShellProgram(const ShellProgram&) = delete;
    ShellProgram& operator=(const ShellProgram&) = delete;

    void start() override;
    void restart() override;
    runtime::HeadlessHost& host() override;
    std::shared_ptr<zorvi::model::Game> game() const override;
    std::shared_ptr<runtime::DisplayObject> menuButton(const std::string& id) const override;
    std::shared_ptr<runtime::DisplayObject> endingScreen() const override;
    std::string lineText(const std::string& key) const override;
    bool hasSave() const override;
    std::filesystem::path saveFile() const override;

    const std::filesystem::path& dataFolder() const { return dataFolder_; }

private:
    void stop();

    ShellOptions options_;
    std::filesystem::path dataFolder_;
    bool ownsDataFolder_ = false;
    std::unique_ptr<runtime::HeadlessHost> host_;
    std::unique_ptr<runtime::DownloadService> downloads_;
    std::shared_ptr<game::Main> main_;
    // The language file read once per run, for the menu dialogs' buttons.
    mutable std::shared_ptr<zorvi::model::Language> language_;
};

}  // namespace play
