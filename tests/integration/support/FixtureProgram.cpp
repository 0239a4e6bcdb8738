/*
 * Runs the fixture game for a play driver and supplies the scripted walk the driver can follow.
 * Whether a save exists decides the course of a run: starting continues from a save or begins a
 * new game, while restarting demands one. The check for a save and the path of its file both take
 * the location from the settings, or the fixture's default where none is set, so they speak of the
 * same save.
 */
#include "integration/support/FixtureProgram.h"

#include "runtime/core/Errors.h"
#include "runtime/data/LocalStore.h"
#include "zorvi/gameplay/Save.h"
#include "zorvi/model/Language.h"

namespace play::testing {

using zorvi::fixture::FixtureGame;

// The order of the steps matters: the third combines the items that the first two collect, and the
// fourth uses its result.
const std::string FixtureProgram::WALK = R"(start
step Take the pen
  in Hall
  done collected ItemPen
  tap pen
  close
step Take the bullets
  in Drawer
  done collected ItemBullets
  tap bullets
  close
step Load the pen
  in Hall
  done collected ItemPenLoaded
  combine ItemPen ItemBullets
step Open the safe
  in Study
  done frame Study.safe 2
  use ItemPenLoaded safe
  close
expect frame Study.safe 2
route Drawer from Hall: tap drawer
route Study from Hall: tap door
route Hall from Study: tap exit
)";

FixtureProgram::FixtureProgram(const std::string& platform, zorvi::fixture::FixtureGameOptions options)
    : fixture_(platform, options) {}

void FixtureProgram::start() {
    // A save copied into the store folder is read afresh.
    runtime::LocalStore::setRootFolder(fixture_.storeFolder());
    if (hasSave()) {
        fixture_.continueGame();
    } else {
        fixture_.startNewGame();
    }
}

void FixtureProgram::restart() {
    // The fixture's next run can only continue.
    if (!hasSave()) throw runtime::StateError("The fixture program restarts only over a save.");
    fixture_.restartAndContinue();
}

// Until a game exists there is no language to look in, so the key itself comes back.
std::string FixtureProgram::lineText(const std::string& key) const {
    return fixture_.game() ? fixture_.game()->language()->getText(key) : key;
}

bool FixtureProgram::hasSave() const {
    return zorvi::gameplay::Save::hasGameSave(fixture_.settingsPtr()->gameSaveLocation.value_or(FixtureGame::SAVE_LOCATION));
}

std::filesystem::path FixtureProgram::saveFile() const {
    return fixture_.storeFolder() /
           (fixture_.settingsPtr()->gameSaveLocation.value_or(FixtureGame::SAVE_LOCATION) + runtime::LocalStoreFile::EXTENSION);
}

}  // namespace play::testing
