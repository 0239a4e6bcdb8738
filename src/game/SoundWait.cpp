#include "game/SoundWait.h"

#include <memory>

#include "runtime/sound/SoundPlayer.h"
#include "zorvi/model/Game.h"

namespace game {

namespace {

// The game's saves held from the play on; released once: after the continuation, or as abandoned when
// the playback goes without completing.
class SaveHold {
public:
    explicit SaveHold(zorvi::model::Game& game) : game_(std::static_pointer_cast<zorvi::model::Game>(game.shared_from_this())) {
        game.holdSaves();
    }
    ~SaveHold() { release(false); }
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;

    void release(bool stepFinished) {
        if (released_) return;
        released_ = true;
        if (auto game = game_.lock()) game->releaseSaves(stepFinished);
    }

private:
    // Not owned: the wait may outlive a game that ended meanwhile.
    std::weak_ptr<zorvi::model::Game> game_;
    bool released_ = false;
};

}  // namespace

void SoundWait::playThen(zorvi::model::Game& game, const std::string& sound, std::function<void()> continuation) {
    auto hold = std::make_shared<SaveHold>(game);
    // The playback owns the listener; it goes, hold and all, once the playback has completed or was stopped.
    runtime::SoundPlayer::current().play(sound)->addEventListener(
        runtime::SoundPlayback::SOUND_COMPLETE, [hold, continuation = std::move(continuation)](runtime::Event&) {
            continuation();
            hold->release(true);
        });
}

}  // namespace game
