// The cut-scene of the end: out of the shaft, over the roof's edge and away under a parachute. It ends
// on its frame 51.
#pragma once

#include "game/CutSceneClip.h"

namespace game {

class Outro : public CutSceneClip {
public:
    static constexpr int LAST_FRAME = 51;

    Outro() : CutSceneClip("Outro", LAST_FRAME) {}

    std::string className() const override { return "Outro"; }
};

}  // namespace game
