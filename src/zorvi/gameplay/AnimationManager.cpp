/*
 * Runs one cut-scene at a time on the game's animation layer, either a video made from an asset's
 * bytes or a movie clip made by a factory. Playing builds it, listens for its end, places it,
 * hides the other layers and only then starts it. Its end undoes those steps and is passed on as
 * the manager's own completion event. The game is held weakly: playing needs it alive, while the
 * end copes with its absence.
 */
#include "zorvi/gameplay/AnimationManager.h"

#include "runtime/core/Errors.h"
#include "runtime/display/MovieClip.h"
#include "runtime/movie/PictureWarmUp.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/model/Game.h"
#include "zorvi/util/Screen.h"
#include "zorvi/util/VideoSprite.h"
#include "zorvi/view/base/GameView.h"

namespace zorvi::gameplay {

void AnimationManager::init(const std::shared_ptr<model::Game>& game) { game_ = game; }

void AnimationManager::play(const CutScene& name) {
    // A request made during a cut-scene is dropped, not queued, and gets no completion event of
    // its own.
    if (isPlaying()) return;
    const std::shared_ptr<model::Game> game = game_.lock();
    if (!game) throw runtime::StateError("The animation manager is bound to no running game.");
    // Built before anything is changed, so that a missing asset or an empty class throws with the
    // layers still showing.
    runtime::DisplayObjectPtr cutScene = makeCutScene(name);

    // Captured weakly, because the manager holds the cut-scene and a strong capture in its
    // listener would close a cycle.
    std::weak_ptr<AnimationManager> self = std::static_pointer_cast<AnimationManager>(shared_from_this());
    animationComplete_ = cutScene->addEventListener(COMPLETE, [self](runtime::Event&) {
        if (auto manager = self.lock()) manager->onCutSceneComplete();
    });
    place(*cutScene);
    game->view()->animationContainer()->addChild(cutScene);
    // Has to be set before the start: the completion handler returns early without it, and a video
    // that ends inside play would leave the layers hidden.
    animation_ = cutScene;
    // Covered before it starts: a video that runs dry at once completes inside play, and its end shows
    // the layers again.
    setCoveredLayersVisible(false);
    if (auto video = std::dynamic_pointer_cast<util::VideoSprite>(cutScene)) video->play();
    else std::static_pointer_cast<runtime::MovieClip>(cutScene)->gotoAndPlay(1);
}

void AnimationManager::warmUp(const CutScene& name) {
    const auto* clipClass = std::get_if<CutSceneClass>(&name);
    // Videos, empty classes and runs without a warm-up service are passed over silently, though
    // playing an empty class throws.
    if (clipClass == nullptr || !*clipClass || !runtime::PictureWarmUp::hasCurrent()) return;
    runtime::MovieClipPtr cutScene = makeClip(*clipClass);
    // Placed as play does it, so that the pictures are prepared under the same transform. This
    // clip is not kept; play makes another.
    place(*cutScene);
    runtime::PictureWarmUp::current().warm(*cutScene, cutScene->transformMatrix());
}

void AnimationManager::place(runtime::DisplayObject& cutScene) {
    const double screenWidth = util::Screen::width();
    // One factor serves both directions, so the proportions hold and the width fills the screen:
    // 400 wide on a screen of 800 gives 2, and the height follows whether or not it fits.
    const double scale = screenWidth / cutScene.width();
    cutScene.setScaleX(scale);
    cutScene.setScaleY(scale);
    cutScene.setX(screenWidth / 2 - cutScene.width() / 2);
    cutScene.setY(util::Screen::height() / 2 - cutScene.height() / 2);
}

void AnimationManager::pause() {
    // With nothing playing both casts give null, and the call does nothing.
    if (auto video = std::dynamic_pointer_cast<util::VideoSprite>(animation_)) video->pause();
    else if (auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(animation_)) clip->stop();
}

void AnimationManager::resume() {
    if (auto video = std::dynamic_pointer_cast<util::VideoSprite>(animation_)) video->resume();
    else if (auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(animation_)) clip->play();
}

runtime::DisplayObjectPtr AnimationManager::makeCutScene(const CutScene& name) const {
    if (const auto* asset = std::get_if<std::string>(&name)) {
        // The lock is not tested, since play has checked the game and holds it during this call.
        const runtime::ByteArrayPtr bytes = game_.lock()->assetManager()->getByteArray(*asset);
        if (!bytes) throw runtime::ArgumentError("There is no asset named \"" + *asset + "\" to play as a cut-scene.");
        return std::make_shared<util::VideoSprite>(bytes, util::Screen::width(), util::Screen::height());
    }
    const auto* clipClass = std::get_if<CutSceneClass>(&name);
    if (clipClass == nullptr || !*clipClass) throw runtime::ArgumentError("Unsupported params");
    return makeClip(*clipClass);
}

runtime::MovieClipPtr AnimationManager::makeClip(const CutSceneClass& clipClass) {
    runtime::MovieClipPtr clip = clipClass();
    if (!clip) throw runtime::ArgumentError("The cut-scene class made no clip with frames to play.");
    return clip;
}

void AnimationManager::onCutSceneComplete() {
    // Emptied first, so that a repeated completion finds nothing to do. The local pointer keeps
    // the cut-scene alive while it loses its listener and leaves its layer.
    const runtime::DisplayObjectPtr cutScene = std::move(animation_);
    animation_ = nullptr;
    if (!cutScene) return;
    cutScene->removeEventListener(animationComplete_);
    setCoveredLayersVisible(true);
    if (runtime::DisplayObjectContainer* layer = cutScene->parent()) layer->removeChild(cutScene);
    // Announced last, when the layers show again and the cut-scene is off its layer.
    runtime::Event complete(COMPLETE);
    dispatchEvent(complete);
}

void AnimationManager::setCoveredLayersVisible(bool visible) const {
    const std::shared_ptr<model::Game> game = game_.lock();
    if (!game) return;
    const view::base::GameView& view = *game->view();
    // The animation layer is left out, because the cut-scene itself shows there.
    for (const runtime::DisplayObjectContainerPtr& layer :
         {view.sceneContainer(), view.descriptionContainer(), view.inventoryContainer(), view.menuContainer(),
          view.highlightsContainer()}) {
        if (layer) layer->setVisible(visible);
    }
}

}  // namespace zorvi::gameplay
