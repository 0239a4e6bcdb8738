/*
 * Gives a clip the timeline and frame rate of a shell symbol and ends it from a frame script.
 */
#include "game/CutSceneClip.h"

#include "game/ShellMovie.h"
#include "runtime/sound/SoundPlayer.h"

namespace game {

CutSceneClip::CutSceneClip(const std::string& art, int lastScriptedFrame) : lastScriptedFrame_(lastScriptedFrame) {
    // The art's frames and pace become this clip's own.
    const runtime::SymbolClipPtr source = ShellMovie::instantiate(art);
    setTimeline(source->timeline());
    setFrameRate(source->frameRate());
    addFrameScript(lastScriptedFrame, [this] {
        // Silence comes before the event, so a sound started by a "complete" listener is not cut
        // off.
        runtime::SoundPlayer::current().stopAll();
        stop();
        runtime::Event complete(COMPLETE);
        dispatchEvent(complete);
    });
}

}  // namespace game
