/*
 * Builds one headless run of the program after another over a single data folder and answers
 * questions about what the run shows. start() tears down the previous run, points the local stores
 * at the folder, then builds the host, the download service on the host's scheduler, and last the
 * entry object on the host's stage. The lookups go from the entry object through its menu, and
 * give null, or the key itself for a text, while that chain is incomplete.
 */
#include "play/ShellProgram.h"

#include <stdlib.h>

#include <map>

#include "game/Main.h"
#include "game/Menu.h"
#include "game/MenuButtons.h"
#include "game/SharedSettings.h"
#include "play/TreeSearch.h"
#include "runtime/core/Errors.h"
#include "runtime/data/LocalStore.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/net/DownloadService.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/gameplay/Save.h"
#include "zorvi/model/Language.h"

namespace play {

namespace {

// The picture class of each menu button, by the button's id.
const std::map<std::string, std::string>& buttonPictures() {
    // Built on the first call and kept, so iterators into it stay valid between calls.
    static const std::map<std::string, std::string> pictures{
        {game::MenuButtons::BUTTON_NEW_GAME, "ButtonPlay"},
        {game::MenuButtons::BUTTON_CONTINUE, "ButtonContinue"},
        {game::MenuButtons::BUTTON_MORE_GAMES, "ButtonMoreGames"},
        {game::MenuButtons::BUTTON_MARLOWICK, "ButtonMarlowick"},
    };
    return pictures;
}

std::filesystem::path freshFolder() {
    // mkdtemp replaces the X's inside the string itself, so the pattern holds the created folder's
    // name once the call succeeds.
    std::string pattern = (std::filesystem::temp_directory_path() / "play-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw runtime::Error("No data folder for the program.");
    return pattern;
}

}  // namespace

ShellProgram::ShellProgram(ShellOptions options) : options_(std::move(options)) {
    if (options_.dataFolder) {
        dataFolder_ = *options_.dataFolder;
        std::filesystem::create_directories(dataFolder_);
    } else {
        dataFolder_ = freshFolder();
        // Only a folder made here is deleted by the destructor; one given in the options outlives
        // the program.
        ownsDataFolder_ = true;
    }
}

ShellProgram::~ShellProgram() {
    // The order matters: stop() waits for writes still on their way to the folder, then the stores
    // let go of it, and only then may it be removed.
    stop();
    runtime::LocalStore::setRootFolder({});
    if (ownsDataFolder_) {
        std::error_code ignored;
        // With an error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::filesystem::remove_all(dataFolder_, ignored);
    }
}

void ShellProgram::start() {
    stop();
    // The stores open anew: a save copied into the folder meanwhile is read.
    runtime::LocalStore::setRootFolder(dataFolder_);
    host_ = std::make_unique<runtime::HeadlessHost>(options_.screen.width, options_.screen.height);
    host_->device().setScreen(options_.screen);
    host_->device().setDebugger(options_.debugger);
    host_->device().setFlavour(options_.flavour);
    // It runs on the host's scheduler, so the host is made before it and, in stop(), destroyed
    // after it.
    downloads_ = std::make_unique<runtime::DownloadService>(host_->time().scheduler());
    // Comes last, when the screen, debugger and flavour are already set on the device.
    main_ = host_->stage().addChild(std::make_shared<game::Main>());
}

void ShellProgram::restart() { start(); }

void ShellProgram::stop() {
    // What the run handed to the disk is written; the rest of the run goes with its host.
    runtime::LocalStore::waitForPendingWrites();
    // Forgets the cached language, so the next run reads the one active then.
    language_.reset();
    main_.reset();
    downloads_.reset();
    host_.reset();
    runtime::LocalStore::waitForPendingWrites();
}

runtime::HeadlessHost& ShellProgram::host() {
    if (!host_) throw runtime::StateError("The program has not started.");
    return *host_;
}

std::shared_ptr<zorvi::model::Game> ShellProgram::game() const {
    return main_ && main_->menu() ? main_->menu()->game() : nullptr;
}

std::shared_ptr<runtime::DisplayObject> ShellProgram::menuButton(const std::string& id) const {
    const auto picture = buttonPictures().find(id);
    // An id missing from the table gives null, just like a button that is not shown.
    if (!main_ || !main_->menu() || !main_->menu()->buttons() || picture == buttonPictures().end()) return nullptr;
    const std::string& className = picture->second;
    return TreeSearch::topmost(*main_->menu()->buttons(),
                               [&className](const runtime::DisplayObject& shown) { return shown.className() == className; });
}

std::shared_ptr<runtime::DisplayObject> ShellProgram::endingScreen() const {
    if (!main_ || !main_->menu()) return nullptr;
    return TreeSearch::topmost(*main_->menu(), [](const runtime::DisplayObject& shown) { return shown.className() == "EndingScreen"; });
}

std::string ShellProgram::lineText(const std::string& key) const {
    if (!main_ || !main_->menu()) return key;
    const auto& menu = *main_->menu();
    if (!language_) {
        const std::string name = menu.settings()->activeLanguage.value_or("");
        const auto bytes = menu.assetManager()->getByteArray(name);
        // Nothing is cached on this path, so a later call tries again once the file is there.
        if (!bytes) return key;
        language_ = std::make_shared<zorvi::model::Language>();
        language_->addLanguage(name, bytes->text());
        language_->setDefaultLanguage(name);
    }
    return language_->getText(key);
}

bool ShellProgram::hasSave() const { return zorvi::gameplay::Save::hasGameSave(game::SharedSettings::SAVE_LOCATION); }

std::filesystem::path ShellProgram::saveFile() const {
    // Needs no running program, as the folder is settled in the constructor; the file itself may
    // not exist.
    return dataFolder_ / (game::SharedSettings::SAVE_LOCATION + runtime::LocalStoreFile::EXTENSION);
}

}  // namespace play
