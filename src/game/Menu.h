// The main menu and the control flow around every game of the run. Its construction starts the sponsor
// splash, the adverts, the run's one context, the settings and the loading of the embedded assets; once
// they are loaded it offers Play, Continue (over a save of this version), More games and the sponsor's
// site. It starts new and continued games, attaches its hooks to a running game (hints, more games, the
// advert counter, the end) and, when the game has ended, shows the ending screen for good.
//
// Children, from the bottom: the background, the buttons, then what the flows add (the new-game
// question, the game's view, the dialogs, the ending screen). The splash and the in-app web pages go on
// the display surface itself.
//
// Once a game is being started the menu ignores Play and Continue, whose buttons stay touchable until
// the game's view covers them. A save that cannot be read is put aside, the player is told, and the menu
// goes on without Continue.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/Sprite.h"
#include "zorvi/gameplay/GameSettings.h"

namespace runtime {
class Stage;
}  // namespace runtime

namespace Tavik {
class ManagedObjectContext;
}  // namespace Tavik

namespace zorvi::gameplay {
class AssetManager;
}  // namespace zorvi::gameplay

namespace zorvi::model {
class Game;
}  // namespace zorvi::model

namespace game {

class MarlowickSplash;
class MenuBackground;
class MenuButtons;

class Menu : public runtime::Sprite {
public:
    // The intro's lines, if the language holds them: this followed by 1, 2, 3 and on.
    static inline const std::string INTRO_LINE_PREFIX = "dialog_Intro_";
    static inline const std::string EXIT_BUTTON = "InterfaceExitButton";
    // The longest the menu stays up for a continued game's screen to be rasterised.
    static constexpr int MAX_CONTINUE_HOLD_FRAMES = 3;

    // The surface is held weakly: it holds the menu.
    Menu(std::shared_ptr<MenuBackground> menuBackground, const std::shared_ptr<runtime::Stage>& stage);
    ~Menu() override;

    // On the catalogue's "complete": the buttons.
    void refreshInterface();
    // Play: asks first when a save of this version exists.
    void openWarningDialog();
    // A new game, over whatever save there was.
    void playGame();
    // The saved game.
    void continueGame();
    // The sponsor's more-games page for the screen, in the in-app web page.
    void showMoreGames();
    // The hints and more-games icons, the advert counter and the end of the game.
    void addEventListeners(const std::shared_ptr<zorvi::model::Game>& game);
    // The walkthrough page in the in-app web page.
    void openHints();
    // At the end of the intro: the music.
    void onIntroAnimationComplete();

    const std::shared_ptr<zorvi::gameplay::GameSettings>& settings() const { return settings_; }
    const std::shared_ptr<zorvi::gameplay::AssetManager>& assetManager() const { return assetManager_; }
    const std::shared_ptr<Tavik::ManagedObjectContext>& context() const { return context_; }
    const std::shared_ptr<MenuBackground>& background() const { return background_; }
    // None until the assets are loaded, and again once the game has ended.
    const std::shared_ptr<MenuButtons>& buttons() const { return buttons_; }
    // The splash while it is shown.
    std::shared_ptr<MarlowickSplash> splash() const { return splash_.lock(); }
    // The game being started or played; none before and once it has ended (it goes on the next tick).
    const std::shared_ptr<zorvi::model::Game>& game() const { return game_; }
    // Scene moves counted towards the next advert.
    int sceneMovements() const { return sceneMovements_; }

    std::string className() const override { return "Menu"; }

private:
    // The platform and its skin: the flavour the user asked for, else tablet or phone by the screen.
    static void choosePlatform(zorvi::gameplay::GameSettings& settings);
    void showSplash(runtime::Stage& stage);
    void startAdverts();
    void addButtons();
    void onButtonTouched(const std::string& button);
    std::shared_ptr<zorvi::model::Game> createGame();
    void onNewGameComplete();
    void queueIntroLines();
    void startMusic();
    void showGame();
    // A continued game's screen shows at once, with no fade to rasterise it behind: it is rasterised
    // first, the menu staying a few frames more at most, so that its first frame paints from the cache.
    void showGameOnceRasterised();
    void saveUnreadable(const std::string& why);
    void showPage(const std::string& url);
    void showNetworkError();
    void countSceneMovement();
    void onGameRemoved();
    std::shared_ptr<runtime::Stage> surface() const;
    std::weak_ptr<Menu> self();

    std::weak_ptr<runtime::Stage> stage_;
    std::shared_ptr<MenuBackground> background_;
    std::weak_ptr<MarlowickSplash> splash_;
    std::shared_ptr<Tavik::ManagedObjectContext> context_;
    std::shared_ptr<zorvi::gameplay::GameSettings> settings_;
    std::shared_ptr<zorvi::gameplay::AssetManager> assetManager_;
    runtime::ListenerHandle catalogueComplete_;
    std::shared_ptr<MenuButtons> buttons_;
    std::shared_ptr<zorvi::model::Game> game_;
    runtime::ListenerHandle introComplete_;
    int sceneMovements_ = 0;
};

}  // namespace game
