// The sponsor's splash, which covers the screen while the menu loads beneath it: the art of the shell
// movie's "MarlowickSplash", with its logo "MarlowickSplashLogo" placed as the child "marlowick".
//
// It plays to frame 235 and waits there for a touch anywhere on it, then plays to its end; a touch on the
// logo at any time skips to the end. On frame 290 it stops and announces "complete".
#pragma once

#include <string>

#include "runtime/display/MovieClip.h"

namespace game {

class MarlowickSplash : public runtime::MovieClip {
public:
    static inline const std::string COMPLETE = "complete";
    static inline const std::string ART = "MarlowickSplash";
    static inline const std::string LOGO_NAME = "marlowick";

    // The frames the splash acts on, and the logo's frame it holds from LOGO_SETTLES on.
    static constexpr int LOGO_SETTLES = 75;
    static constexpr int LOGO_HELD_FRAME = 80;
    static constexpr int WAITS_FOR_TOUCH = 235;
    static constexpr int LAST_FRAME = 290;

    MarlowickSplash();

    // The logo child.
    const runtime::MovieClipPtr& marlowick() const { return marlowick_; }

    std::string className() const override { return "MarlowickSplash"; }

private:
    void waitForTouch();
    void listenToLogo();

    runtime::MovieClipPtr marlowick_;
    bool touchable_ = false;
    bool logoListening_ = false;
};

}  // namespace game
