// What plays the sound player's voices: the audio device, or a clock when there is none.
//
// The player numbers its voices; a backend reports a voice that ran out through the finished handler,
// always on the main thread, and never for a voice that was stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/ByteArray.h"
#include "runtime/sound/VorbisDecoder.h"

namespace runtime {

using VoiceId = std::uint64_t;

class SoundBackend {
public:
    using FinishedHandler = std::function<void(VoiceId)>;
    // Plays the sound without end until it is stopped.
    static constexpr int FOREVER = -1;

    virtual ~SoundBackend() = default;

    void setFinishedHandler(FinishedHandler handler) { finished_ = std::move(handler); }

    // Makes the sound playable under its name, replacing one of the same name (its voices play on).
    virtual void addSound(const std::string& name, std::shared_ptr<const ByteArray> bytes, const SoundFormat& format) = 0;
    // Starts the named sound, played plays times back to back (or FOREVER); volume from 0 to 1.
    virtual void start(VoiceId voice, const std::string& name, double volume, int plays) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    // Silences every voice, or gives them back their own volumes.
    virtual void setMuted(bool muted) = 0;

protected:
    void reportFinished(VoiceId voice) {
        if (finished_) finished_(voice);
    }

private:
    FinishedHandler finished_;
};

}  // namespace runtime
