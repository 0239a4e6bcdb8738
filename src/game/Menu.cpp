/*
 * Carries the run from loading through the buttons to a game and its end. The constructor starts
 * the loading, whose completion brings the buttons; a touch then leads to a new game, which
 * deletes the save, or to a continued one, which reads it. Both are made by createGame, and the
 * game's "complete" attaches the hooks and brings its view up. The state they share is game_: set
 * from createGame until the game ends or fails to load, it turns away a second start. Callbacks
 * left with a game, a dialog or a web page reach the menu through a weak pointer.
 */
#include "game/Menu.h"

#include <exception>

#include "Tavik/ManagedObjectContext.h"
#include "game/Audio.h"
#include "game/CatalogueArt.h"
#include "game/EmbeddedAssets.h"
#include "game/EndingScreen.h"
#include "game/MarlowickSplash.h"
#include "game/MenuBackground.h"
#include "game/MenuButtons.h"
#include "game/MenuEvent.h"
#include "game/NetworkErrorDialog.h"
#include "game/NewGameDialog.h"
#include "game/SharedSettings.h"
#include "game/ShellMovie.h"
#include "game/Sponsor.h"
#include "game/UnreadableSave.h"
#include "game/UnreadableSaveDialog.h"
#include "runtime/ads/AdvertService.h"
#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/device/DeviceFacts.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/movie/PictureWarmUp.h"
#include "runtime/sound/SoundPlayer.h"
#include "runtime/time/Scheduler.h"
#include "zorvi/event/DialogEvent.h"
#include "zorvi/event/SceneEvent.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/gameplay/InGameMenu.h"
#include "zorvi/gameplay/Save.h"
#include "zorvi/model/DialogManager.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/Language.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/util/Screen.h"
#include "zorvi/util/StageWebView.h"
#include "zorvi/util/Utility.h"
#include "zorvi/view/base/GameView.h"

namespace game {

namespace {

using zorvi::gameplay::GameSettings;
using zorvi::gameplay::Save;
using zorvi::model::Game;
using zorvi::util::Screen;
using zorvi::util::Utility;

// The house adverts show the developer's other game.
runtime::DisplayObjectPtr advertPicture() {
    return std::make_shared<runtime::Bitmap>(ShellMovie::bitmap(ShellMovie::LUMENFOLD_BITMAP), true);
}

// Whatever the advert service does wrong, the game goes on without adverts.
template <class Call>
void ignoringFailures(Call call) {
    // Only what derives from std::exception is caught and traced; anything else thrown still
    // passes through.
    try {
        call();
    } catch (const std::exception& failure) {
        runtime::Trace::write(std::string("Adverts: ") + failure.what());
    }
}

}  // namespace

// The order matters: the platform is written into the settings, so they are fetched first, and the
// catalogue's listener is in place before the assets are handed over, so that the announcement
// cannot be missed however soon it comes.
Menu::Menu(std::shared_ptr<MenuBackground> menuBackground, const std::shared_ptr<runtime::Stage>& stage)
    : stage_(stage), background_(std::move(menuBackground)) {
    addChild(background_);
    // Under a debugger the splash is left out, and splash() then gives none.
    if (!runtime::DeviceFacts::current().isDebugger()) showSplash(*stage);
    startAdverts();
    Utility::createNativeApplicationClass().setSystemIdleMode(Utility::createSystemIdleModeClass().keepAwake);
    context_ = std::make_shared<Tavik::ManagedObjectContext>();
    settings_ = SharedSettings::getSettings();
    choosePlatform(*settings_);
    assetManager_ = std::make_shared<zorvi::gameplay::AssetManager>();
    // The menu owns the catalogue, and the listener goes with its one announcement.
    catalogueComplete_ = assetManager_->addEventListener(zorvi::gameplay::AssetManager::COMPLETE,
                                                         [this](runtime::Event&) { refreshInterface(); });
    assetManager_->addEmbeddedAssets(EmbeddedAssets::manifest());
}

void Menu::choosePlatform(GameSettings& settings) {
    // A flavour the user asked for (to try it on a desktop) comes first; otherwise tablet or phone by the screen.
    const std::string& asked = runtime::DeviceFacts::current().flavour();
    if (asked == runtime::DeviceFacts::FLAVOUR_TV) {
        settings.skinAsset = EmbeddedAssets::SKIN_TV;
        settings.platform = GameSettings::PLATFORM_TV;
    } else if (asked == runtime::DeviceFacts::FLAVOUR_WEB) {
        settings.skinAsset = EmbeddedAssets::SKIN_WEB;
        settings.platform = GameSettings::PLATFORM_WEB;
    } else if (asked == runtime::DeviceFacts::FLAVOUR_TABLET || (asked.empty() && Screen::isTablet())) {
        // The screen decides only when nothing was asked for. A phone flavour asked for on a
        // tablet-sized screen, or a flavour not known here, falls through to mobile.
        settings.skinAsset = EmbeddedAssets::SKIN_TABLET;
        settings.platform = GameSettings::PLATFORM_TABLET;
    } else {
        settings.skinAsset = EmbeddedAssets::SKIN_MOBILE;
        settings.platform = GameSettings::PLATFORM_MOBILE;
    }
}

// The catalogue is shared with the games and can outlive the menu, while its listener holds a bare
// pointer to the menu, so the listener has to go here if loading never finished.
Menu::~Menu() { assetManager_->removeEventListener(catalogueComplete_); }

void Menu::showSplash(runtime::Stage& stage) {
    auto splash = std::make_shared<MarlowickSplash>();
    Screen::fitToScreenSize(*splash, true);
    // The splash holds this listener itself, so a shared pointer captured here would keep it alive
    // for good; the bare pointer is valid whenever the listener runs.
    splash->addEventListener(MarlowickSplash::COMPLETE, [shown = splash.get()](runtime::Event&) {
        if (auto* surface = shown->parent()) {
            surface->removeChild(std::static_pointer_cast<runtime::DisplayObject>(shown->shared_from_this()));
        }
    });
    stage.addChild(splash);
    // Kept weakly: once the surface lets the splash go, splash() gives none by itself.
    splash_ = splash;
}

void Menu::startAdverts() {
    ignoringFailures([] {
        auto& adverts = runtime::AdvertService::current();
        // Without advert support nothing is set up, and countSceneMovement makes the same test
        // before it shows one.
        if (!adverts.isSupported()) return;
        adverts.setPictureFactory(advertPicture);
        adverts.initialise(Sponsor::GOOGLE_PLAY_AD_UNIT_ID);
        adverts.loadInterstitial(Sponsor::GOOGLE_PLAY_AD_UNIT_ID);
        adverts.addEventListener(runtime::AdvertService::SCREEN_PRESENTED, [](runtime::Event&) {
            // The listeners run long after the guard around startAdverts has returned, so each
            // needs a guard of its own.
            ignoringFailures([] { runtime::SoundPlayer::current().mute(); });
        });
        adverts.addEventListener(runtime::AdvertService::SCREEN_DISMISSED, [](runtime::Event& event) {
            // Loading the next advert and giving the sound back are guarded apart: if the load
            // throws, the game must still be unmuted.
            ignoringFailures([&event] {
                static_cast<runtime::AdvertService&>(*event.target()).loadInterstitial(Sponsor::GOOGLE_PLAY_AD_UNIT_ID);
            });
            ignoringFailures([] { runtime::SoundPlayer::current().unmute(); });
        });
    });
}

void Menu::refreshInterface() {
    assetManager_->removeEventListener(catalogueComplete_);
    sceneMovements_ = 0;
    addButtons();
    // Play starts a new game in one tick with the intro's first frame: its pictures are rasterised ahead.
    zorvi::gameplay::AnimationManager::warmUp(settings_->introName);
}

void Menu::addButtons() {
    // Whether a save exists is asked each time the buttons are made, which is how saveUnreadable
    // gets a set without Continue.
    buttons_ = std::make_shared<MenuButtons>(*assetManager_, settings_->platform == GameSettings::PLATFORM_WEB, Save::hasGameSave(SharedSettings::SAVE_LOCATION));
    buttons_->on<MenuEvent>(MenuEvent::BUTTON_TOUCHED, [this](MenuEvent& touched) { onButtonTouched(touched.button); });
    addChild(buttons_);
}

void Menu::onButtonTouched(const std::string& button) {
    if (button == MenuButtons::BUTTON_NEW_GAME) {
        openWarningDialog();
    } else if (button == MenuButtons::BUTTON_CONTINUE) {
        continueGame();
    } else if (button == MenuButtons::BUTTON_MORE_GAMES) {
        showMoreGames();
    } else if (button == MenuButtons::BUTTON_MARLOWICK) {
        Utility::openLink(Sponsor::SITE_LINK());
    }
}

void Menu::openWarningDialog() {
    // The buttons stay touchable while a game is starting, so a late touch must not bring up the
    // question over it.
    if (game_) return;
    if (!Save::hasGameSave(SharedSettings::SAVE_LOCATION)) {
        playGame();
        return;
    }
    auto dialog = addChild(std::make_shared<NewGameDialog>(*assetManager_, *settings_));
    dialog->addEventListener(NewGameDialog::COMPLETE, [self = self()](runtime::Event&) {
        if (auto menu = self.lock()) menu->playGame();
    });
}

void Menu::playGame() {
    if (game_) return;
    // Deleted before the new game exists. From here on the old progress is gone, even if starting
    // the game then fails.
    Save::deleteGameSave(SharedSettings::SAVE_LOCATION);
    // createGame sets game_ before init runs, so onNewGameComplete finds the game there however
    // early "complete" comes.
    auto game = createGame();
    game->addEventListener(Game::COMPLETE, [self = self()](runtime::Event&) {
        if (auto menu = self.lock()) menu->onNewGameComplete();
    });
    game->init(assetManager_, settings_, surface());
}

void Menu::onNewGameComplete() {
    // The intro is set playing before its lines are queued, because queueIntroLines pauses it
    // until the last line is closed. With no lines it simply plays on.
    auto& animations = *game_->animationManager();
    animations.play(settings_->introName);
    queueIntroLines();
    if (settings_->startMusicAfterIntro) {
        introComplete_ = animations.addEventListener(zorvi::gameplay::AnimationManager::COMPLETE, [self = self()](runtime::Event&) {
            if (auto menu = self.lock()) menu->onIntroAnimationComplete();
        });
    } else {
        startMusic();
    }
    addEventListeners(game_);
    showGame();
}

void Menu::queueIntroLines() {
    const auto key = [](int number) { return INTRO_LINE_PREFIX + std::to_string(number); };
    const auto& language = *game_->language();
    // Without a first line there is nothing to wait for, and pausing would leave the intro
    // standing with no closing line to resume it.
    if (!language.lineExists(key(1))) return;
    auto& dialogs = *game_->dialogManager();
    std::string last;
    for (int number = 1; language.lineExists(key(number)); ++number) {
        last = key(number);
        dialogs.addLine(last);
    }
    game_->animationManager()->pause();
    std::weak_ptr<Game> game = game_;
    dialogs.on<zorvi::event::DialogEvent>(zorvi::event::DialogEvent::DIALOG_CLOSED,
                                          [game, last](zorvi::event::DialogEvent& closed) {
                                              auto running = game.lock();
                                              if (running && closed.line == last) running->animationManager()->resume();
                                          });
    dialogs.showLines();
}

void Menu::onIntroAnimationComplete() {
    // The same manager announces "complete" for other animations too, so the listener goes after
    // the intro or a later one would start the music again.
    if (game_) game_->animationManager()->removeEventListener(introComplete_);
    startMusic();
}

void Menu::startMusic() {
    runtime::SoundPlayer::current().play(Audio::BACKGROUND_MUSIC, settings_->musicVolume, runtime::SoundPlayer::FOREVER);
}

// Fails in two ways with the same outcome: the save cannot be read at all, or it reads but init
// cannot build a game from it. Either way game_ is emptied, so that Play works again, and the save
// is put aside.
void Menu::continueGame() {
    if (game_) return;
    auto game = createGame();
    try {
        Save::loadGameSave(*game, SharedSettings::SAVE_LOCATION);
    } catch (const runtime::FormatError& error) {
        game_.reset();
        saveUnreadable(error.what());
        return;
    }
    // A restored game announces "complete" from within init.
    auto started = std::make_shared<bool>(false);
    // The flag is shared because the listener stays on the game after this method has returned. It
    // tells an error before "complete", which is blamed on the save, from one after it, which is
    // thrown on.
    game->addEventListener(Game::COMPLETE, [self = self(), started](runtime::Event&) {
        *started = true;
        auto menu = self.lock();
        if (!menu) return;
        menu->addEventListeners(menu->game_);
        menu->showGameOnceRasterised();
        menu->startMusic();
    });
    try {
        game->init(assetManager_, settings_, surface());
    } catch (const runtime::Error& error) {
        // A save that reads but does not fit this game (a child or picture it names is missing) fails
        // before the game is shown; the half-made game goes with its context, the save is kept aside.
        if (*started) throw;
        game_.reset();
        context_->resetContext();
        saveUnreadable(error.what());
    }
}

void Menu::saveUnreadable(const std::string& why) {
    runtime::Trace::write("The saved game could not be read and is kept aside: " + why);
    // Has to come before addButtons, which looks for the save to decide on Continue.
    UnreadableSave::putAside(SharedSettings::SAVE_LOCATION);
    // Without the save the buttons are made again without Continue, where the old ones stood.
    if (auto buttons = std::move(buttons_)) {
        addButtons();
        // New children go on top. With the background at 0 and the old buttons at 1, the new ones
        // arrive at 2 and are moved to 1, so they stay beneath whatever else is shown.
        setChildIndex(buttons_, getChildIndex(buttons));
        removeChild(buttons);
    }
    addChild(std::make_shared<UnreadableSaveDialog>(*assetManager_, *settings_));
}

std::shared_ptr<Game> Menu::createGame() {
    // Storing the game here is what makes the menu deaf to Play and Continue; a failed load has to
    // empty game_ again.
    game_ = context_->createManagedObject<Game>();
    return game_;
}

void Menu::showGame() { addChild(game_->view()); }

void Menu::showGameOnceRasterised() {
    const auto& view = *game_->view();
    // The view is not yet a child of the menu, so its final matrix is worked out by hand: its own,
    // then the menu's. Pictures rasterised at another scale would not match what is painted later.
    const runtime::PictureWarmUp::Batch batch = runtime::PictureWarmUp::warmIfInstalled(view, view.transformMatrix().concat(concatenatedMatrix()));
    std::weak_ptr<Game> continued = game_;
    runtime::PictureWarmUp::whenHandedOver(batch, MAX_CONTINUE_HOLD_FRAMES, [self = self(), continued] {
        auto menu = self.lock();
        auto game = continued.lock();
        // Frames may pass before this runs. If the game has ended or been replaced meanwhile, its
        // view must not appear.
        if (menu && game && menu->game_ == game) menu->showGame();
    });
}

// Called once for each game, when it is complete. The handlers live on the game's own objects, so
// they hold the game and the menu weakly and do not keep either alive.
void Menu::addEventListeners(const std::shared_ptr<Game>& game) {
    const std::weak_ptr<Menu> menu = self();
    const std::weak_ptr<Game> played = game;
    auto& icons = *game->inGameMenu();
    icons.setTouchHandler(zorvi::gameplay::InGameMenu::HINTS_ICON, [menu, played](runtime::MouseEvent&) {
        // Saved first, whether the page then shows or not.
        if (auto running = played.lock()) running->save();
        if (auto shown = menu.lock()) shown->openHints();
    });
    icons.setTouchHandler(zorvi::gameplay::InGameMenu::MORE_GAMES_ICON, [menu](runtime::MouseEvent&) {
        if (auto shown = menu.lock()) shown->showMoreGames();
    });
    game->sceneNavigator()->addEventListener(zorvi::event::SceneEvent::MOVED_TO_SCENE, [menu](runtime::Event&) {
        if (auto shown = menu.lock()) shown->countSceneMovement();
    });
    const auto& view = game->view();
    // The view's pointer is only compared, never followed. The comparison keeps the removal of
    // something inside the view from counting as the game's end.
    view->addEventListener(runtime::DisplayObject::REMOVED_FROM_STAGE, [menu, view = view.get()](runtime::Event& removed) {
        auto shown = menu.lock();
        if (shown && removed.target() == view) shown->onGameRemoved();
    });
}

void Menu::countSceneMovement() {
    ++sceneMovements_;
    // The count goes back to 0 only after an advert was shown. If the required move finds none
    // ready, or showing it throws, the count stays and the next move tries again.
    if (sceneMovements_ < Sponsor::SCENE_MOVEMENTS_REQUIRED_FOR_ADD) return;
    ignoringFailures([this] {
        auto& adverts = runtime::AdvertService::current();
        if (!adverts.isSupported() || !adverts.isInterstitialReady()) return;
        adverts.showPendingInterstitial();
        sceneMovements_ = 0;
    });
}

void Menu::onGameRemoved() {
    if (!game_) return;
    // Emptying game_ first makes a second call return at once, and the local pointer keeps the
    // game alive for the steps below.
    std::shared_ptr<Game> game = std::move(game_);
    context_->removeFromContext(game->contextId());
    if (buttons_) removeChild(buttons_);
    buttons_.reset();
    try {
        Utility::createNativeApplicationClass().reclaimMemory();
    } catch (const runtime::ReferenceError&) {
        // Nothing to ask without the application service.
    }
    addChild(std::make_shared<EndingScreen>(*game->assetManager(), Sponsor::GOOGLE_PLAY_ICONS_LINK()));
    // The end runs inside the game's own calls (the outro's end, its script, remove): the game and its
    // managers stay until those have returned.
    runtime::Scheduler::current().after(0, [game] {});
}

void Menu::showMoreGames() {
    // Goes by the screen alone, not by settings_->platform: a tablet flavour asked for on a
    // phone-sized screen still gets the phone page.
    showPage(Screen::isTablet() ? Sponsor::GOOGLE_PLAY_MORE_GAMES_TABLET_LINK() : Sponsor::GOOGLE_PLAY_MORE_GAMES_PHONE_LINK());
}

void Menu::openHints() { showPage(Sponsor::GOOGLE_PLAY_HINTS_LINK()); }

void Menu::showPage(const std::string& url) {
    auto onto = surface();
    // The surface is held weakly and may be gone, in which case no page opens and no error is
    // shown.
    if (!onto) return;
    zorvi::util::StageWebView::showStageWebView(url, CatalogueArt::instantiate(*assetManager_, EXIT_BUTTON), *onto,
                                                [menu = self()] {
                                                    if (auto shown = menu.lock()) shown->showNetworkError();
                                                });
}

void Menu::showNetworkError() { addChild(std::make_shared<NetworkErrorDialog>(*assetManager_, *settings_)); }

std::shared_ptr<runtime::Stage> Menu::surface() const { return stage_.lock(); }

// Needs a menu already owned by a shared pointer, so it cannot be used in the constructor; the
// catalogue's listener made there captures the bare pointer instead.
std::weak_ptr<Menu> Menu::self() { return std::static_pointer_cast<Menu>(shared_from_this()); }

}  // namespace game
