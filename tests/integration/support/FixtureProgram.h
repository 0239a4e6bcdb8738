// The fixture game as a program for the play driver: no menu, so a run starts the game itself, continuing
// the save where the store holds one and starting a new game otherwise, as a player would choose. Its
// next run continues the save (there is no menu to start a new game from).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "play/Program.h"
#include "support/game/FixtureGame.h"

namespace play::testing {

class FixtureProgram : public Program {
public:
    // The fixture's walk: the pen in the hall, the bullets in the drawer's close-up, the rule that loads
    // the pen, and the loaded pen on the study's safe, which its closing expects open.
    static const std::string WALK;

    explicit FixtureProgram(const std::string& platform = zorvi::gameplay::GameSettings::PLATFORM_TABLET,
                            zorvi::fixture::FixtureGameOptions options = {});

    void start() override;
    void restart() override;
    runtime::HeadlessHost& host() override { return fixture_.host(); }
    std::shared_ptr<zorvi::model::Game> game() const override { return fixture_.game(); }
    std::shared_ptr<runtime::DisplayObject> menuButton(const std::string&) const override { return nullptr; }
    std::shared_ptr<runtime::DisplayObject> endingScreen() const override { return nullptr; }
    std::string lineText(const std::string& key) const override;
    bool hasSave() const override;
    std::filesystem::path saveFile() const override;

    zorvi::fixture::FixtureGame& fixture() { return fixture_; }

private:
    zorvi::fixture::FixtureGame fixture_;
};

}  // namespace play::testing
