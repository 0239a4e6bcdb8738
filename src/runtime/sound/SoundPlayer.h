// The run-wide sound player: sounds registered by name, played, stopped, paused and muted together.
//
// The host makes one and it installs itself (runtime/core/Installed.h); every sound of the run plays
// through it, so stopAll() is also the runtime's global stop of all sound.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/sound/SoundBackend.h"
#include "runtime/sound/SoundPlayback.h"

namespace runtime {

class SoundPlayer {
public:
    static constexpr const char* SERVICE_NAME = "sound player";
    static constexpr int FOREVER = SoundBackend::FOREVER;

    explicit SoundPlayer(std::unique_ptr<SoundBackend> backend);
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer();

    // The installed player; a StateError when the host installed none.
    static SoundPlayer& current();
    static bool hasCurrent();

    // Registers Ogg Vorbis bytes under a name, replacing a sound of that name; a FormatError for other bytes.
    void registerSound(const std::string& name, std::shared_ptr<const ByteArray> bytes);
    bool hasSound(const std::string& name) const;

    // Plays the named sound plays times back to back (FOREVER loops until stopped) at a volume from 0 to 1.
    // An ArgumentError for a name that was never registered.
    SoundPlaybackPtr play(const std::string& name, double volume = 1, int plays = 1);
    // Plays a short sound nobody waits for.
    void playEffect(const std::string& name, double volume = 1);
    void stop(SoundPlayback& playback);
    void stopAll();

    // While paused nothing sounds: playing sounds hold where they are, new ones wait for resumeAll().
    void pauseAll();
    void resumeAll();
    bool isPaused() const { return paused_; }

    void mute();
    void unmute();
    bool isMuted() const { return muted_; }

private:
    struct Playing {
        SoundPlaybackPtr playback;
        double volume;
        int plays;
        bool started;
    };
    void finished(VoiceId voice);

    std::unique_ptr<SoundBackend> backend_;
    std::map<std::string, SoundFormat> formats_;
    std::map<VoiceId, Playing> playing_;
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
    bool muted_ = false;
};

}  // namespace runtime
