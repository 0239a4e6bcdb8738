// A backend without sound output: each voice ends when the sound's duration has passed on the scheduler's clock.
//
// It stands in when no audio device opens (on the real clock) and in tests (on the virtual clock),
// so completions arrive exactly when they would with a device.
#pragma once

#include <map>

#include "runtime/sound/SoundBackend.h"
#include "runtime/time/Scheduler.h"

namespace runtime {

class TimedSoundBackend : public SoundBackend {
public:
    explicit TimedSoundBackend(Scheduler& scheduler);
    TimedSoundBackend(const TimedSoundBackend&) = delete;
    TimedSoundBackend& operator=(const TimedSoundBackend&) = delete;
    ~TimedSoundBackend() override;

    void addSound(const std::string& name, std::shared_ptr<const ByteArray> bytes, const SoundFormat& format) override;
    void start(VoiceId voice, const std::string& name, double volume, int plays) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setMuted(bool muted) override { muted_ = muted; }

    bool muted() const { return muted_; }

private:
    struct Voice {
        double remainingMs;  // infinite for a voice that plays forever
        double startedAt = 0;
        TimerId timer;
        bool paused = false;
    };
    void schedule(VoiceId id, Voice& voice);

    Scheduler& scheduler_;
    std::map<std::string, double> durations_;
    std::map<VoiceId, Voice> voices_;
    bool muted_ = false;
};

}  // namespace runtime
