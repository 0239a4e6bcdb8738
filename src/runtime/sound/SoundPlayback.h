// One playing of a sound: announces "soundComplete" on the main thread when it has played out.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "runtime/sound/SoundBackend.h"

namespace runtime {

class SoundPlayer;

class SoundPlayback : public EventDispatcher {
public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    SoundPlayback(SoundPlayer& player, VoiceId voice, std::string name);

    const std::string& name() const { return name_; }
    // True from the play until the playback completes or is stopped; a paused playback is still playing.
    bool isPlaying() const { return player_ != nullptr; }
    // Ends the playback without "soundComplete".
    void stop();

    std::string className() const override { return "SoundPlayback"; }

private:
    friend class SoundPlayer;
    VoiceId voice() const { return voice_; }
    // Called by the player when the playback ended; the player is no longer reachable from it.
    void detach() { player_ = nullptr; }

    SoundPlayer* player_;
    VoiceId voice_;
    std::string name_;
};

using SoundPlaybackPtr = std::shared_ptr<SoundPlayback>;

}  // namespace runtime
