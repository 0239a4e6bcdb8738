// A scripted step that waits for the end of its sound (the cell door, the hook throw, the mirror break,
// the bridge shot, the painting, the pliers, the acid): the sound plays once and the step's continuation
// runs when it has ended.
//
// The continuation lives in memory only, so the game's saves are held back while it waits: a save asked
// for meanwhile (the autosave, the hints icon) is written right after the continuation has run. A save
// therefore never holds a step half done, and a continued game can always be finished. A playback that
// is stopped before its end (all sound stopped for the outro) runs no continuation and lets the saves go
// without writing the half-done step.
#pragma once

#include <functional>
#include <string>

namespace zorvi::model {
class Game;
}

namespace game {

class SoundWait {
public:
    static void playThen(zorvi::model::Game& game, const std::string& sound, std::function<void()> continuation);
};

}  // namespace game
