// Plays the sound player's voices on the audio device through SDL_mixer.
//
// Sounds are decoded on a worker thread as they are registered and handed to the main thread when
// ready; a voice started earlier begins once its sound is. SDL_mixer reports finished channels on its
// audio thread; they are posted to the scheduler and reported on the main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/sound/SoundBackend.h"
#include "runtime/time/Scheduler.h"

namespace runtime {

class MixerSoundBackend : public SoundBackend {
public:
    // The audio device's backend, or, when no device can be opened, a silent one on the scheduler's clock
    // (with a warning in the debug trace), so that the game goes on.
    static std::unique_ptr<SoundBackend> openOrSilent(Scheduler& scheduler);

    MixerSoundBackend(const MixerSoundBackend&) = delete;
    MixerSoundBackend& operator=(const MixerSoundBackend&) = delete;
    ~MixerSoundBackend() override;

    void addSound(const std::string& name, std::shared_ptr<const ByteArray> bytes, const SoundFormat& format) override;
    void start(VoiceId voice, const std::string& name, double volume, int plays) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setMuted(bool muted) override;

private:
    struct DeviceFormat {
        int sampleRate;
        unsigned short sampleFormat;
        int channels;
    };
    struct Chunk;
    struct Request {
        std::string name;
        double volume;
        int plays;
        bool paused = false;
    };
    struct Channel {
        VoiceId voice = 0;  // 0 while stopped: the channel stays taken until SDL_mixer reports it done
        bool taken = false;
        std::shared_ptr<Chunk> chunk;
    };
    struct DecodeJob {
        std::string name;
        std::uint64_t generation;
        std::shared_ptr<const ByteArray> bytes;
    };

    MixerSoundBackend(Scheduler& scheduler, DeviceFormat device);
    static void onChannelDone(int channel);
    void channelDone(int channel);
    void decodeJobs();
    void soundDecoded(const std::string& name, std::uint64_t generation, std::vector<std::uint8_t> samples);
    void startOnChannel(VoiceId voice, const Request& request);
    int freeChannel();
    int channelOf(VoiceId voice) const;
    // Runs work on the main thread unless this backend is gone by then.
    void postToMainThread(std::function<void()> work);

    Scheduler& scheduler_;
    DeviceFormat device_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);

    std::map<std::string, std::shared_ptr<Chunk>> chunks_;
    std::map<std::string, std::uint64_t> generations_;
    std::map<VoiceId, Request> waiting_;  // started before their sound was decoded, or paused before that
    std::vector<Channel> channels_;

    std::mutex jobsMutex_;
    std::condition_variable jobsChanged_;
    std::deque<DecodeJob> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace runtime
