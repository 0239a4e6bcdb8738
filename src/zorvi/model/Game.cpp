/*
 * Brings a game up in a fixed order, then keeps it saved, its pictures in step and its gestures
 * answered until it is removed. Each step of init leans on earlier ones: skin and languages come
 * from the assets, views need the skin, and a restored dialogue needs both the view and the
 * language. Managed parts that a save brought back are kept and only absent ones are created. A
 * continued game goes straight on with its scenes, while a new one waits for the parser and goes
 * on in onScenesParsed; both paths end in startSaving, which announces COMPLETE.
 */
#include "zorvi/model/Game.h"

#include <algorithm>
#include <cmath>

#include "Tavik/ManagedObjectContext.h"
#include "runtime/core/Errors.h"
#include "runtime/device/DeviceFacts.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TransformGestureEvent.h"
#include "runtime/sound/SoundPlayer.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Tween.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/gameplay/DescriptionManager.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/gameplay/InGameMenu.h"
#include "zorvi/gameplay/KeyboardHighlights.h"
#include "zorvi/gameplay/ModalManager.h"
#include "zorvi/gameplay/Save.h"
#include "zorvi/gameplay/SceneController.h"
#include "zorvi/gameplay/SceneParser.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/ModelLists.h"
#include "zorvi/model/ModelTypes.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/model/Skin.h"
#include "zorvi/util/Utility.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/SceneNavigatorView.h"

namespace zorvi::model {

namespace {

using runtime::ArgumentError;
using runtime::ReferenceError;
using runtime::TransformGestureEvent;

bool isUnsetOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

// Shared by every game of the run: the application in front keeps the device awake and the sounds playing.
void handleActivate(runtime::Event&) {
    util::Utility::createNativeApplicationClass().setSystemIdleMode(util::Utility::createSystemIdleModeClass().keepAwake);
    runtime::SoundPlayer::current().resumeAll();
}

void handleDeactivate(runtime::Event&) {
    util::Utility::createNativeApplicationClass().setSystemIdleMode(util::Utility::createSystemIdleModeClass().normal);
    runtime::SoundPlayer::current().pauseAll();
}

}  // namespace

Game::Game() { ModelTypes::registerAll(); }

Game::~Game() = default;

void Game::init(std::shared_ptr<gameplay::AssetManager> assetManager, std::shared_ptr<gameplay::GameSettings> settings,
                const std::shared_ptr<runtime::Stage>& stage) {
    // Languages, managers and the scene navigator are all created through this context, so its
    // absence is caught before anything is stored or built.
    if (!contextReference()) throw runtime::StateError("A game starts only in the context that holds it.");
    assetManager_ = std::move(assetManager);
    settings_ = std::move(settings);
    stage_ = stage;
    initLanguages();
    checkPlatform();
    readSkin();
    viewFactory_ = std::make_shared<gameplay::ViewFactory>(assetManager_, settings_);
    view_ = viewFactory_->createGameView();
    initManagers();
    registerSounds();
    createSaveTimer();
    importScenes();
    installDeviceHandlers();
    if (std::isnan(settings_->savingTimeInterval)) throw ArgumentError("Saving time interval is not set.");
    installFrameAndPointerLeaveHandlers();
}

// Texts are read from the assets at every start; only the list of names differs, coming from the
// save for a continued game and from the settings for a new one. A name without an asset stops the
// start with an error.
void Game::initLanguages() {
    auto readLanguage = [this](const std::string& name) {
        auto bytes = assetManager_->getByteArray(name);
        if (!bytes) throw ReferenceError("Language with name " + name + " is not defined in assets.");
        language()->addLanguage(name, bytes->text());
    };
    if (language()) {
        // The saved names, in their order; the settings' language fields are not read.
        for (const runtime::Value& name : *language()->names()) readLanguage(name.text());
        return;
    }
    const auto& names = settings_->languages;
    if (!names || names->empty() || isUnsetOrEmpty(settings_->activeLanguage)) {
        throw ArgumentError("Game language is not defined.");
    }
    language(contextReference()->createManagedObject<Language>());
    for (const std::string& name : *names) readLanguage(name);
    const std::string& active = *settings_->activeLanguage;
    // The default has to be among the languages just loaded: with "en" and "de" listed, an active
    // language of "fr" is refused.
    if (std::find(names->begin(), names->end(), active) == names->end()) {
        throw ArgumentError("Language with name " + active + " is not supported.");
    }
    language()->setDefaultLanguage(active);
}

// Runs before the first view is created, because the view factory picks the flavour of every view
// by this setting.
void Game::checkPlatform() const {
    const auto& platform = settings_->platform;
    if (isUnsetOrEmpty(platform)) throw ArgumentError("Game platform is not set.");
    const auto& known = gameplay::GameSettings::PLATFORMS;
    if (std::find(known.begin(), known.end(), *platform) == known.end()) {
        throw ArgumentError("Platform " + *platform + " is not supported.");
    }
}

// The skin is left in the settings, not in the game, since the view factory reads it from there at
// every call. It therefore has to be in place before createGameView runs.
void Game::readSkin() {
    if (isUnsetOrEmpty(settings_->skinAsset)) throw ArgumentError("Skin asset must be defined.");
    const std::string& name = *settings_->skinAsset;
    auto bytes = assetManager_->getByteArray(name);
    if (!bytes) throw ReferenceError("Skin with name " + name + " is not defined in assets.");
    settings_->skin = Skin::fromFile(bytes->text(), name);
}

// The dialogue manager and the inventory are managed objects that may have come with a save, so
// they are created only when absent. The menu and the modal, description and animation managers
// are made anew at each start. Restored or new, each one is bound to this game by its init.
void Game::initManagers() {
    auto game = std::static_pointer_cast<Game>(shared_from_this());
    auto context = contextReference();
    inGameMenu_ = std::make_shared<gameplay::InGameMenu>();
    inGameMenu_->init(game);
    if (!dialogManager()) dialogManager(context->createManagedObject<DialogManager>());
    // May put a restored dialogue on screen at once, which uses the view factory, the game view's
    // dialog layer and the language; all three have to exist by now.
    dialogManager()->init(game);
    if (!inventory()) inventory(context->createManagedObject<Inventory>());
    inventory()->init(game);
    modalManager_ = std::make_shared<gameplay::ModalManager>();
    modalManager_->init(game);
    descriptionManager_ = std::make_shared<gameplay::DescriptionManager>();
    descriptionManager_->init(game);
    animationManager_ = std::make_shared<gameplay::AnimationManager>();
    animationManager_->init(game);
}

void Game::registerSounds() const {
    auto& player = runtime::SoundPlayer::current();
    for (const auto& [name, sound] : assetManager_->sounds()) player.registerSound(name, sound);
}

// The timer is only made here and does not run yet; startSaving starts it once the scenes are in,
// so no tick saves a game that is still without them.
void Game::createSaveTimer() {
    saveTimer_ = std::make_shared<runtime::Timer>(settings_->savingTimeInterval);
    saveHandler_ = saveTimer_->addEventListener(runtime::Timer::TIMER, [self = self()](runtime::Event&) {
        if (auto game = self.lock()) game->onSave();
    });
}

// An existing navigator means that the scenes came with the save: nothing is parsed and no first
// scene is entered. Otherwise an empty navigator is created and filled later by onScenesParsed.
void Game::importScenes() {
    if (sceneNavigator()) {
        sceneNavigator()->init(std::static_pointer_cast<Game>(shared_from_this()));
        makeSceneControllers();
        createKeyboardHighlights();
        startSaving();
        return;
    }
    sceneNavigator(contextReference()->createManagedObject<SceneNavigator>());
    if (!settings_->sceneSwfClasses) throw ArgumentError("Scene swf classes are not defined.");
    auto sceneSwfClasses = *settings_->sceneSwfClasses;
    if (!settings_->sceneNames) throw ArgumentError("Scene names are not defined.");
    auto sceneNames = *settings_->sceneNames;
    sceneParser_ = std::make_shared<gameplay::SceneParser>(std::move(sceneSwfClasses), std::move(sceneNames),
                                                           contextReference());
    sceneParser_->addEventListener(gameplay::SceneParser::COMPLETE, [self = self()](runtime::Event&) {
        if (auto game = self.lock()) game->onScenesParsed();
    });
    // Parsing starts last, after the listener is attached, so that its completion cannot be
    // missed. The parser is a member because it has to outlive this call.
    sceneParser_->parse();
}

void Game::onScenesParsed() {
    // The parser is announcing; it goes once the announcement is over.
    auto parser = std::move(sceneParser_);
    parser->removeAllEventListeners();
    // The empty task does nothing except hold the parser: its captured pointer is the one that
    // keeps it alive until the scheduler has run the task.
    runtime::Scheduler::current().after(0, [parser] {});
    // The navigator's list has to be full before the controllers are made, since they are counted
    // and matched against it.
    for (const ScenePtr& scene : parser->scenes()) sceneNavigator()->scenes()->push(scene);
    sceneNavigator()->init(std::static_pointer_cast<Game>(shared_from_this()));
    makeSceneControllers();
    if (isUnsetOrEmpty(settings_->firstScene)) throw ArgumentError("First scene is not defined.");
    // The controllers are already bound to their scenes at this point, so they are there when the
    // first scene is entered.
    sceneNavigator()->moveToScene(*settings_->firstScene);
    createKeyboardHighlights();
    startSaving();
}

// Controllers and scenes are paired by position: the first class serves the first scene, and so
// on. Three scenes with two classes are refused before any controller is made, but a class that
// yields something else, or null, is noticed only when its turn comes, after the earlier
// controllers have been bound.
void Game::makeSceneControllers() {
    const auto& classes = settings_->sceneControllerClasses;
    if (!classes) throw ArgumentError("Scene controller classes are not defined.");
    auto scenes = elementsOf<Scene>(*sceneNavigator()->scenes());
    if (classes->size() != scenes.size()) throw ArgumentError("Every scene has to have one controller.");
    auto game = std::static_pointer_cast<Game>(shared_from_this());
    for (std::size_t index = 0; index < scenes.size(); ++index) {
        std::shared_ptr<runtime::Object> made = (*classes)[index]();
        auto controller = std::dynamic_pointer_cast<gameplay::SceneController>(made);
        if (!controller) throw ArgumentError((made ? made->className() : std::string("null")) + " is not SceneController.");
        controller->init(game, scenes[index]);
    }
}

// On every other platform the pointer stays null, which is why lock, unlock and remove test it
// before use.
void Game::createKeyboardHighlights() {
    if (settings_->platform != gameplay::GameSettings::PLATFORM_TV) return;
    keyboardHighlights_ = std::make_shared<gameplay::KeyboardHighlights>(std::static_pointer_cast<Game>(shared_from_this()), stage());
}

// For a continued game this runs inside init, so whoever waits for COMPLETE has to be listening
// before init is called. The frame tick and the gesture handlers are installed only after that
// announcement.
void Game::startSaving() {
    saveTimer_->start();
    runtime::Event complete(COMPLETE);
    dispatchEvent(complete);
}

// On any processor other than ARM neither the application notices nor the zoom and pan gestures
// are followed.
void Game::installDeviceHandlers() {
    if (runtime::DeviceFacts::current().processorArchitecture() != runtime::DeviceFacts::ARM) return;
    try {
        auto& application = util::Utility::createNativeApplicationClass();
        application.addEventListener(runtime::NativeApplication::ACTIVATE, handleActivate);
        application.addEventListener(runtime::NativeApplication::DEACTIVATE, handleDeactivate);
    } catch (const ReferenceError&) {
        // A runtime without the application service has no notices to follow.
    }
    // The runtime always sends two-finger input as gestures, so there is no input mode to set.
    auto stage = this->stage();
    zoomHandler_ = stage->on<TransformGestureEvent>(TransformGestureEvent::GESTURE_ZOOM,
                                                    [self = self()](TransformGestureEvent& gesture) {
                                                        if (auto game = self.lock()) game->onZoom(gesture);
                                                    });
    panHandler_ = stage->on<TransformGestureEvent>(TransformGestureEvent::GESTURE_PAN,
                                                   [self = self()](TransformGestureEvent& gesture) {
                                                       if (auto game = self.lock()) game->onPan(gesture);
                                                   });
}

void Game::installFrameAndPointerLeaveHandlers() {
    frameHandler_ = view_->addEventListener(runtime::DisplayObject::ENTER_FRAME, [self = self()](runtime::Event&) {
        if (auto game = self.lock()) game->onEnterFrame();
    });
    pointerLeaveHandler_ = stage()->addEventListener(runtime::Stage::MOUSE_LEAVE, [self = self()](runtime::Event&) {
        if (auto game = self.lock()) game->descriptionManager()->hide();
    });
}

// A save asked for while init is still importing scenes finds no frame handler and skips the
// update of the pictures' frames.
void Game::save() {
    if (saveHolds_ > 0) {
        // Any number of requests under a hold leave one flag and so one save. A removed game keeps
        // no request, or the release would write back the save that remove has deleted.
        saveWanted_ = !removed_;
        return;
    }
    // The frames the pictures show now, also one a script set since the last frame tick.
    if (frameHandler_) onEnterFrame();
    gameplay::Save::createGameSave(*this, settings_->gameSaveLocation.value_or(""));
}

// Gives back one hold, and the last one out makes up the save. With two holds and a save wanted,
// the first release lowers the count to 1 and returns, the second reaches 0 and saves once. An
// unfinished step drops the wanted save even while other holds remain, though a request made after
// that counts again. A release without a hold does nothing.
void Game::releaseSaves(bool stepFinished) {
    if (saveHolds_ == 0) return;
    if (!stepFinished) saveWanted_ = false;
    if (--saveHolds_ > 0 || !saveWanted_) return;
    saveWanted_ = false;
    save();
}

void Game::remove() {
    if (keyboardHighlights_) keyboardHighlights_->clearInput();
    if (auto stage = this->stage()) {
        stage->removeEventListener(zoomHandler_);
        stage->removeEventListener(panHandler_);
        stage->removeEventListener(pointerLeaveHandler_);
    }
    view_->removeEventListener(frameHandler_);
    // The timer's handler and any waiting request go before the save is deleted, so that neither
    // can bring it back.
    saveTimer_->removeEventListener(saveHandler_);
    removed_ = true;
    saveWanted_ = false;
    gameplay::Save::deleteGameSave(settings_->gameSaveLocation.value_or(""));
    // A view that has a stage also has a parent, so the parent needs no test of its own.
    if (view_->stage() != nullptr) view_->parent()->removeChild(view_);
}

// The layers keep no count of locks: a single unlock opens them again however often lock was
// called.
void Game::lock() {
    switchLayers(false);
    if (keyboardHighlights_) keyboardHighlights_->lockInput();
}

void Game::unlock() {
    switchLayers(true);
    if (keyboardHighlights_) keyboardHighlights_->unlockInput();
}

// Both flags are needed, as the first governs input to the layer itself and the second input to
// what lies inside it.
void Game::switchLayers(bool enabled) {
    for (const auto* layer : {&view_->sceneContainer(), &view_->descriptionContainer(), &view_->inventoryContainer(),
                              &view_->dialogContainer(), &view_->modalContainer(), &view_->menuContainer()}) {
        (*layer)->setMouseEnabled(enabled);
        (*layer)->setMouseChildren(enabled);
    }
}

// Keeps at most one record per key by removing the old one before appending. A replaced key moves
// to the end: with a=1 and b=2 stored, adding a=3 leaves b=2, a=3. Entries that are not records
// are passed over.
void Game::addSharedData(const std::string& key, runtime::Value value) {
    auto& records = *sharedData();
    auto found = std::find_if(records.begin(), records.end(), [&](const runtime::Value& record) {
        return record.isRecord() && record.record()->get("key") == runtime::Value(key);
    });
    if (found != records.end()) records.erase(found);
    records.push_back(runtime::Value::newRecord({{"key", key}, {"value", std::move(value)}}));
}

// An unknown key gives an empty Value, not an error, so a caller cannot tell it from a key stored
// with an empty Value.
runtime::Value Game::getSharedData(const std::string& key) const {
    for (const runtime::Value& record : *sharedData()) {
        if (record.isRecord() && record.record()->get("key") == runtime::Value(key)) return record.record()->get("value");
    }
    return {};
}

// Owns the view on the model's behalf until another replaces it or null removes it. The key is the
// model's bare address, which does not keep the model alive, so an entry has to be cleared before
// its model goes.
void Game::keepView(const Tavik::ManagedObject& model, std::shared_ptr<runtime::DisplayObject> view) {
    if (view) keptViews_[&model] = std::move(view);
    else keptViews_.erase(&model);
}

// A tick that falls into an animation is skipped, not postponed; the next tick tries again. Direct
// calls of save do not make this test.
void Game::onSave() {
    if (!animationManager_->isPlaying()) save();
}

// Goes through the objects of all scenes, not just the one on screen, so a save made right after
// it finds each of them up to date.
void Game::onEnterFrame() {
    for (const auto& scene : elementsOf<Scene>(*sceneNavigator()->scenes())) {
        for (const auto& object : elementsOf<SceneObject>(*scene->objects())) object->update();
    }
}

void Game::onZoom(const TransformGestureEvent& gesture) {
    // A new game's navigator has no view until its scenes are imported.
    auto navigatorView = sceneNavigator() ? sceneNavigator()->view() : nullptr;
    if (!navigatorView) return;
    const auto& container = navigatorView->sceneContainer();
    if (gesture.phase == TransformGestureEvent::PHASE_BEGIN) {
        pausePointerInput();
        const double scale = std::max(gesture.scaleX, gesture.scaleY);
        if (scale > 1 && container->scaleX() < ZOOM_THRESHOLD) {
            runtime::Tween::to(container, ZOOM_IN_OUT_SPEED,
                               {{"scaleX", ZOOM_FACTOR}, {"scaleY", ZOOM_FACTOR},
                                {"x", -container->width() / 2}, {"y", -container->height() / 2}});
        } else if (scale < 1 && container->scaleX() > ZOOM_THRESHOLD) {
            runtime::Tween::to(container, ZOOM_IN_OUT_SPEED, {{"scaleX", 1}, {"scaleY", 1}, {"x", 0}, {"y", 0}});
        }
    } else if (gesture.phase == TransformGestureEvent::PHASE_END) {
        resumePointerInputLater();
    }
}

void Game::onPan(const TransformGestureEvent& gesture) {
    auto navigatorView = sceneNavigator() ? sceneNavigator()->view() : nullptr;
    if (!navigatorView) return;
    const auto& container = navigatorView->sceneContainer();
    const bool isEnd = gesture.phase == TransformGestureEvent::PHASE_END;
    // An unzoomed scene does not pan. One axis at or above the threshold is enough to go on.
    if (container->scaleX() < ZOOM_THRESHOLD && container->scaleY() < ZOOM_THRESHOLD) {
        // A pan begun zoomed whose scene was swapped meanwhile still gives pointer input back.
        if (isEnd && panPausedInput_) {
            panPausedInput_ = false;
            resumePointerInputLater();
        }
        return;
    }
    if (gesture.phase == TransformGestureEvent::PHASE_BEGIN) {
        pausePointerInput();
        // Remembers that this pan switched input off, so that an end reaching the unzoomed branch
        // gives input back only when there is a pause to undo.
        panPausedInput_ = true;
    }
    // Keeps the container between half its present size to the left or top and the origin. Drawn
    // 2000 wide at x = -800, an offset of -300 would lead to -1100 and stops at -1000.
    container->setX(util::Utility::clamp(container->x() + gesture.offsetX, -container->width() / 2, 0.0));
    container->setY(util::Utility::clamp(container->y() + gesture.offsetY, -container->height() / 2, 0.0));
    if (isEnd) {
        panPausedInput_ = false;
        resumePointerInputLater();
    }
}

// Only the stage's children stop taking input. The gesture handlers listen on the stage itself, so
// the end phase that gives input back still arrives.
void Game::pausePointerInput() {
    if (auto stage = this->stage()) stage->setMouseChildren(false);
}

void Game::resumePointerInputLater() {
    // Holds only the stage, so that input comes back even if the game goes meanwhile.
    runtime::Scheduler::current().after(GESTURE_INPUT_PAUSE_MS, [stage = stage_] {
        if (auto shown = stage.lock()) shown->setMouseChildren(true);
    });
}

// Handlers capture this weak pointer because the game owns the timer, the parser and the view they
// are attached to; a strong one would close a circle and keep the game alive. It works only while
// a shared pointer owns the game, so not in the constructor.
std::weak_ptr<Game> Game::self() { return std::static_pointer_cast<Game>(shared_from_this()); }

}  // namespace zorvi::model
