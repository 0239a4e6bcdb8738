#include "game/MarlowickSplash.h"

#include "game/ShellMovie.h"
#include "runtime/core/Errors.h"
#include "runtime/display/MouseEvent.h"

namespace game {

MarlowickSplash::MarlowickSplash() {
    // The art's frames become this clip's own, children and key frames included.
    setTimeline(ShellMovie::instantiate(ART)->timeline());
    marlowick_ = std::dynamic_pointer_cast<runtime::MovieClip>(getChildByName(LOGO_NAME));
    if (!marlowick_) throw runtime::ReferenceError("The splash art has no logo \"" + LOGO_NAME + "\".");

    // The logo's own script: from its first frame on, a touch on it skips to the splash's end.
    marlowick_->addFrameScript(1, [this] { listenToLogo(); });
    addFrameScript(LOGO_SETTLES, [this] { marlowick_->gotoAndStop(LOGO_HELD_FRAME); });
    addFrameScript(WAITS_FOR_TOUCH, [this] { waitForTouch(); });
    addFrameScript(LAST_FRAME, [this] {
        stop();
        runtime::Event complete(COMPLETE);
        dispatchEvent(complete);
    });
}

void MarlowickSplash::waitForTouch() {
    stop();
    setButtonMode(true);
    if (touchable_) return;
    touchable_ = true;
    addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { play(); });
}

void MarlowickSplash::listenToLogo() {
    if (logoListening_) return;
    logoListening_ = true;
    // One frame before the last, so that the splash completes on the next tick.
    marlowick_->addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { gotoAndPlay(LAST_FRAME - 1); });
}

}  // namespace game
