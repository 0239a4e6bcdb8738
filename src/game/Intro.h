// The cut-scene of a new game: the spy flung into the cell and the bars slamming shut. It ends on its
// frame 14.
#pragma once

#include "game/CutSceneClip.h"

namespace game {

class Intro : public CutSceneClip {
public:
    static constexpr int LAST_FRAME = 14;

    Intro() : CutSceneClip("Intro", LAST_FRAME) {}

    std::string className() const override { return "Intro"; }
};

}  // namespace game
