/*
 * Turns named sounds into device-format chunks and plays voices on mixer channels, with decoding
 * on a worker thread. A registered sound passes through the job queue to the worker, comes back as
 * a posted call that stores its chunk, and then releases the voices waiting for it. Finished
 * channels take a similar route: the mixer's callback only posts, and the posted call frees the
 * channel and reports its voice. The chunk, waiting and channel tables therefore need no lock as
 * long as callers stay on the main thread; the mutex guards just the job queue and the stop flag.
 */
#include "runtime/sound/MixerSoundBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/error.h>

#include <atomic>
#include <cmath>

#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/sound/TimedSoundBackend.h"

namespace runtime {

namespace {

constexpr int DEVICE_RATE = 44100;
constexpr int DEVICE_CHANNELS = 2;
// At 44100 frames a second, one buffer holds about 23 ms of sound.
constexpr int DEVICE_BUFFER_FRAMES = 1024;
constexpr int FIRST_CHANNEL_COUNT = 16;

// SDL_mixer reports finished channels through a plain function; it reaches the one open backend here.
std::atomic<MixerSoundBackend*> openBackend{nullptr};

// Converts decoded samples to the device's rate, sample format and channel count.
std::vector<std::uint8_t> toDeviceFormat(const DecodedSound& sound, int rate, unsigned short format, int channels) {
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(sound.format.channels),
                                                 sound.format.sampleRate, format, static_cast<Uint8>(channels), rate);
    if (stream == nullptr) throw FormatError(std::string("Sound cannot be converted: ") + SDL_GetError());
    // The length is in bytes, not samples: 22050 mono samples are passed as 44100.
    SDL_AudioStreamPut(stream, sound.samples.data(), static_cast<int>(sound.samples.size() * sizeof(std::int16_t)));
    // Without the flush, the converter could hold back the sound's last samples and the available
    // size would come out short.
    SDL_AudioStreamFlush(stream);
    std::vector<std::uint8_t> converted(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
    int got = SDL_AudioStreamGet(stream, converted.data(), static_cast<int>(converted.size()));
    SDL_FreeAudioStream(stream);
    // A failed read returns -1, which leaves an empty result.
    converted.resize(static_cast<std::size_t>(std::max(got, 0)));
    return converted;
}

// ALSA prints a screenful of its configuration's lookups when there is no sound card; the reason SDL
// gives for the failed open says what matters, in the one line traced below.
extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// Device-format samples and the SDL_mixer chunk that plays them without copying.
struct MixerSoundBackend::Chunk {
    std::vector<std::uint8_t> samples;
    Mix_Chunk* chunk;

    // The mixer chunk points into samples, so samples must be declared first and never change size
    // afterwards. Copying is deleted because a copy would share the pointer and free it twice.
    explicit Chunk(std::vector<std::uint8_t> deviceSamples)
        : samples(std::move(deviceSamples)),
          chunk(Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size()))) {}
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    // Runs before samples is destroyed, so the mixer lets go of the buffer while it still exists.
    ~Chunk() { Mix_FreeChunk(chunk); }
};

std::unique_ptr<SoundBackend> MixerSoundBackend::openOrSilent(Scheduler& scheduler) {
    auto silent = [&](const std::string& reason) -> std::unique_ptr<SoundBackend> {
        Trace::write("Sound: no audio device (" + reason + "); sounds play silently.");
        return std::make_unique<TimedSoundBackend>(scheduler);
    };
    if (openBackend.load() != nullptr) return silent("the device is taken by another sound player");
    // Set before the audio subsystem starts, since probing for devices already triggers the
    // messages.
    snd_lib_error_set_handler(&ignoreAlsaMessage);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
    if (Mix_OpenAudio(DEVICE_RATE, AUDIO_S16SYS, DEVICE_CHANNELS, DEVICE_BUFFER_FRAMES) != 0) {
        // Copied before the subsystem is shut down, which could change the error text.
        std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent(reason);
    }
    DeviceFormat device{};
    // The device may have opened with other values than those asked for; decoded sounds are
    // converted to what it reports here.
    Mix_QuerySpec(&device.sampleRate, &device.sampleFormat, &device.channels);
    return std::unique_ptr<SoundBackend>(new MixerSoundBackend(scheduler, device));
}

MixerSoundBackend::MixerSoundBackend(Scheduler& scheduler, DeviceFormat device)
    : scheduler_(scheduler), device_(device), channels_(FIRST_CHANNEL_COUNT) {
    Mix_AllocateChannels(FIRST_CHANNEL_COUNT);
    openBackend = this;
    Mix_ChannelFinished(&MixerSoundBackend::onChannelDone);
    // Started last, when everything the worker reads has been set.
    worker_ = std::thread([this] { decodeJobs(); });
}

MixerSoundBackend::~MixerSoundBackend() {
    {
        std::lock_guard lock(jobsMutex_);
        stopping_ = true;
    }
    jobsChanged_.notify_all();
    // Waits for a decode in progress; jobs still queued are dropped. After this the worker posts
    // nothing more.
    worker_.join();
    // Taking the callback away holds the audio lock, so no report is under way once it returns.
    Mix_ChannelFinished(nullptr);
    openBackend = nullptr;
    // With the callback gone, halting posts no reports. Chunks are then released while the mixer
    // is still open.
    Mix_HaltChannel(-1);
    channels_.clear();
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSoundBackend::addSound(const std::string& name, std::shared_ptr<const ByteArray> bytes, const SoundFormat&) {
    // Numbers start at 1 and rise with each registration of the name, so a late result of older
    // bytes can be told apart. Until the new bytes are decoded, an existing chunk goes on serving
    // new voices.
    std::uint64_t generation = ++generations_[name];
    {
        std::lock_guard lock(jobsMutex_);
        jobs_.push_back(DecodeJob{name, generation, std::move(bytes)});
    }
    jobsChanged_.notify_one();
}

void MixerSoundBackend::start(VoiceId voice, const std::string& name, double volume, int plays) {
    Request request{name, volume, plays};
    if (chunks_.count(name) == 0) {
        if (generations_.count(name) == 0) throw ArgumentError("Sound with name " + name + " is not registered.");
        waiting_.emplace(voice, std::move(request));
        return;
    }
    startOnChannel(voice, request);
}

void MixerSoundBackend::stop(VoiceId voice) {
    if (waiting_.erase(voice) != 0) return;
    int channel = channelOf(voice);
    if (channel < 0) return;
    // Cleared before halting, because the halt itself makes the mixer report the channel. That
    // report then finds voice 0 and frees the channel without telling the player.
    channels_[static_cast<std::size_t>(channel)].voice = 0;
    Mix_HaltChannel(channel);
}

void MixerSoundBackend::pause(VoiceId voice) {
    if (auto request = waiting_.find(voice); request != waiting_.end()) {
        request->second.paused = true;
    } else if (int channel = channelOf(voice); channel >= 0) {
        Mix_Pause(channel);
    }
}

void MixerSoundBackend::resume(VoiceId voice) {
    if (auto request = waiting_.find(voice); request != waiting_.end()) {
        request->second.paused = false;
        // A sound decoded during the pause starts now; otherwise clearing the flag is enough and
        // soundDecoded starts it.
        if (chunks_.count(request->second.name) != 0) {
            Request ready = request->second;
            waiting_.erase(request);
            startOnChannel(voice, ready);
        }
    } else if (int channel = channelOf(voice); channel >= 0) {
        Mix_Resume(channel);
    }
}

// The master volume is applied on top of each channel's own volume, which stays as set.
void MixerSoundBackend::setMuted(bool muted) { Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME); }

// SDL_mixer must not be called from inside this callback, so it does nothing but post.
void MixerSoundBackend::onChannelDone(int channel) {
    MixerSoundBackend* backend = openBackend.load();
    if (backend != nullptr) backend->postToMainThread([backend, channel] { backend->channelDone(channel); });
}

void MixerSoundBackend::channelDone(int channel) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size()) return;
    Channel& slot = channels_[static_cast<std::size_t>(channel)];
    VoiceId voice = slot.voice;
    // Emptied before reporting, so that a handler starting another sound can take this channel at
    // once. This also drops the channel's hold on its chunk.
    slot = Channel{};
    if (voice != 0) reportFinished(voice);
}

void MixerSoundBackend::startOnChannel(VoiceId voice, const Request& request) {
    // Must come before the reference below is taken: growing channels_ would leave it dangling.
    int channel = freeChannel();
    Channel& slot = channels_[static_cast<std::size_t>(channel)];
    // Sharing the chunk keeps its samples alive for this voice even if the name is registered
    // again.
    slot = Channel{voice, true, chunks_.at(request.name)};
    Mix_Volume(channel, static_cast<int>(std::lround(request.volume * MIX_MAX_VOLUME)));
    // The mixer counts repeats after the first play: 3 plays become 2 repeats, and -1 loops
    // without end.
    int repeats = request.plays == FOREVER ? -1 : request.plays - 1;
    if (Mix_PlayChannel(channel, slot.chunk->chunk, repeats) < 0) {
        // The sound could not start; it counts as played out, so whoever waits for it goes on.
        Trace::write("Sound: " + request.name + " cannot be played (" + Mix_GetError() + ").");
        slot.voice = 0;
        slot.taken = false;
        // Posted rather than called, so the handler cannot run inside start, or change waiting_
        // while soundDecoded walks through it.
        postToMainThread([this, voice] { reportFinished(voice); });
    }
}

int MixerSoundBackend::freeChannel() {
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
        if (!channels_[channel].taken) return static_cast<int>(channel);
    }
    int first = static_cast<int>(channels_.size());
    // Doubling from 16 gives 32 channels, and the first new one, 16, is returned. Channels already
    // playing keep their numbers.
    channels_.resize(channels_.size() * 2);
    Mix_AllocateChannels(static_cast<int>(channels_.size()));
    return first;
}

// Gives -1 for a voice that has no channel, which callers take as nothing to do. Voice numbers
// must not be 0, since that marks a channel without a voice.
int MixerSoundBackend::channelOf(VoiceId voice) const {
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
        if (channels_[channel].voice == voice) return static_cast<int>(channel);
    }
    return -1;
}

void MixerSoundBackend::postToMainThread(std::function<void()> work) {
    // The weak pointer expires with the backend, so work still queued then is dropped instead of
    // reaching a destroyed object.
    scheduler_.post([alive = std::weak_ptr<int>(lifetime_), work = std::move(work)] {
        if (alive.lock()) work();
    });
}

void MixerSoundBackend::decodeJobs() {
    for (;;) {
        DecodeJob job;
        {
            std::unique_lock lock(jobsMutex_);
            jobsChanged_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Checked before the queue, so stopping does not wait for the remaining jobs.
            if (stopping_) return;
            // Taken out under the lock but decoded after it is released, so addSound is not held
            // up by a long decode.
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        std::vector<std::uint8_t> samples;
        try {
            samples = toDeviceFormat(VorbisDecoder::decode(*job.bytes), device_.sampleRate, device_.sampleFormat,
                                     device_.channels);
        } catch (const Error& error) {
            // Damaged data past the headers: the sound plays as silence of no length.
            postToMainThread([name = job.name, text = std::string(error.what())] {
                Trace::write("Sound: " + name + " cannot be decoded (" + text + ").");
            });
        }
        // Posted after a failed decode too, with empty samples, so that voices waiting for the
        // sound are not left waiting.
        postToMainThread([this, job, samples = std::move(samples)]() mutable {
            soundDecoded(job.name, job.generation, std::move(samples));
        });
    }
}

void MixerSoundBackend::soundDecoded(const std::string& name, std::uint64_t generation, std::vector<std::uint8_t> samples) {
    if (generations_[name] != generation) return;  // registered again meanwhile; the newer bytes count
    chunks_[name] = std::make_shared<Chunk>(std::move(samples));
    for (auto request = waiting_.begin(); request != waiting_.end();) {
        // Paused voices stay in waiting_; resume starts them.
        if (request->second.name != name || request->second.paused) {
            ++request;
            continue;
        }
        VoiceId voice = request->first;
        Request ready = request->second;
        // Removed before starting, so the voice is never both waiting and on a channel.
        request = waiting_.erase(request);
        startOnChannel(voice, ready);
    }
}

}  // namespace runtime
