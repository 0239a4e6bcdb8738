// Plays full-screen cut-scenes, one at a time, in the animation layer: a video from a byte asset or a clip
// made from a class. While one plays, the scene, description, inventory, menu and highlight layers are
// hidden; the dialog and modal layers above it stay, so lines and questions show over the cut-scene.
//
// "complete" (a plain event) is announced once the cut-scene has announced its own, after the layers are
// shown again and the cut-scene is gone, so a listener may start the next one at once.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/MovieClip.h"
#include "zorvi/gameplay/GameSettings.h"

namespace zorvi::model {
class Game;
}

namespace zorvi::gameplay {

class AnimationManager : public runtime::EventDispatcher {
public:
    static inline const std::string COMPLETE = "complete";

    // A text names a video byte asset; a class makes a clip with numbered frames that plays when started
    // and announces "complete" on its last scripted frame.
    using CutScene = IntroName;

    void init(const std::shared_ptr<model::Game>& game);
    // Ignored while a cut-scene plays (nothing queued, no second "complete"). The cut-scene fills the
    // screen's width, keeps its proportions and is centred. An ArgumentError, with nothing changed, for
    // neither a text nor a class ("Unsupported params"), for a text that names no byte asset, and for a
    // class that makes no clip.
    void play(const CutScene& name);
    // Has the host's picture warm-up, if any, rasterise the first frame of a clip cut-scene as play shows it
    // (in the game view's animation layer, at the screen's origin), so that a cut-scene known ahead (a new
    // game's intro) starts from the raster cache. Nothing for a video or none, or without a warm-up; an
    // ArgumentError for a class that makes no clip.
    static void warmUp(const CutScene& name);
    // A video pauses its stream, a clip stops on its frame; resume goes on from there. Neither changes
    // isPlaying. Nothing while nothing plays.
    void pause();
    void resume();
    // True from play until the cut-scene's "complete", also while paused.
    bool isPlaying() const { return animation_ != nullptr; }

    std::string className() const override { return "AnimationManager"; }

private:
    runtime::DisplayObjectPtr makeCutScene(const CutScene& name) const;
    static runtime::MovieClipPtr makeClip(const CutSceneClass& clipClass);
    // Fits the cut-scene to the screen's width, keeping its proportions, and centres it.
    static void place(runtime::DisplayObject& cutScene);
    void onCutSceneComplete();
    // The five layers a cut-scene covers.
    void setCoveredLayersVisible(bool visible) const;

    // The game given to init; not owned (docs/ownership.md).
    std::weak_ptr<model::Game> game_;
    // The cut-scene playing, or none; the animation layer holds it too while it plays.
    runtime::DisplayObjectPtr animation_;
    runtime::ListenerHandle animationComplete_;
};

using AnimationManagerPtr = std::shared_ptr<AnimationManager>;

}  // namespace zorvi::gameplay
