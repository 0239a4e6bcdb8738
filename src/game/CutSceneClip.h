// A cut-scene of the game: the art of a symbol of the shell movie, played from frame 1. On its last
// scripted frame it stops every sound that plays, stops there and announces "complete", which ends the
// cut-scene for the animation manager.
#pragma once

#include <string>

#include "runtime/display/MovieClip.h"

namespace game {

class CutSceneClip : public runtime::MovieClip {
public:
    static inline const std::string COMPLETE = "complete";

    int lastScriptedFrame() const { return lastScriptedFrame_; }

protected:
    CutSceneClip(const std::string& art, int lastScriptedFrame);

private:
    int lastScriptedFrame_;
};

}  // namespace game
