/*
 * Keeps one entry per live playback, keyed by voice number, and turns requests into calls on the
 * backend. An entry leaves the map through stop(), stopAll() or the backend's report to
 * finished(), and its playback is detached then; only finished() sends the event. While paused,
 * play() records an entry without starting it, and resumeAll() starts it later.
 */
#include "runtime/sound/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Errors.h"
#include "runtime/core/Installed.h"

namespace runtime {

namespace {

// NaN is caught first, since std::clamp would hand it through; 1.5 becomes 1 and -0.2 becomes 0.
double usableVolume(double volume) { return std::isnan(volume) ? 1 : std::clamp(volume, 0.0, 1.0); }

int usablePlays(int plays) { return plays == SoundPlayer::FOREVER ? plays : std::max(plays, 1); }

}  // namespace

SoundPlayer::SoundPlayer(std::unique_ptr<SoundBackend> backend) : backend_(std::move(backend)) {
    backend_->setFinishedHandler([this](VoiceId voice) { finished(voice); });
    Installed<SoundPlayer>::install(this);
}

SoundPlayer::~SoundPlayer() {
    Installed<SoundPlayer>::uninstall(this);
    // Callers may keep a playback longer than the player; once detached, its stop() no longer
    // reaches for it.
    for (auto& [voice, entry] : playing_) entry.playback->detach();
}

SoundPlayer& SoundPlayer::current() { return Installed<SoundPlayer>::current(); }

bool SoundPlayer::hasCurrent() { return Installed<SoundPlayer>::has(); }

void SoundPlayer::registerSound(const std::string& name, std::shared_ptr<const ByteArray> bytes) {
    // Reading the format first makes bad bytes throw before the backend or formats_ changes, and
    // it must precede the move of bytes.
    SoundFormat format = VorbisDecoder::readFormat(*bytes);
    backend_->addSound(name, std::move(bytes), format);
    formats_[name] = format;
}

bool SoundPlayer::hasSound(const std::string& name) const { return formats_.count(name) != 0; }

SoundPlaybackPtr SoundPlayer::play(const std::string& name, double volume, int plays) {
    if (!hasSound(name)) throw ArgumentError("Sound with name " + name + " is not registered.");
    VoiceId voice = nextVoice_++;
    auto playback = std::make_shared<SoundPlayback>(*this, voice, name);
    Playing entry{playback, usableVolume(volume), usablePlays(plays), !paused_};
    if (entry.started) backend_->start(voice, name, entry.volume, entry.plays);
    playing_.emplace(voice, std::move(entry));
    return playback;
}

void SoundPlayer::playEffect(const std::string& name, double volume) { play(name, volume); }

void SoundPlayer::stop(SoundPlayback& playback) {
    auto entry = playing_.find(playback.voice());
    if (entry == playing_.end()) return;
    if (entry->second.started) backend_->stop(entry->first);
    // Erasing the entry may release the last reference to the playback, so it is detached before
    // that.
    playback.detach();
    playing_.erase(entry);
}

void SoundPlayer::stopAll() {
    // With the map emptied first, a voice reported as finished during the loop is not found, so no
    // completion is sent.
    auto stopped = std::move(playing_);
    playing_.clear();
    for (auto& [voice, entry] : stopped) {
        if (entry.started) backend_->stop(voice);
        entry.playback->detach();
    }
}

void SoundPlayer::pauseAll() {
    if (paused_) return;
    paused_ = true;
    for (auto& [voice, entry] : playing_) {
        if (entry.started) backend_->pause(voice);
    }
}

void SoundPlayer::resumeAll() {
    if (!paused_) return;
    paused_ = false;
    for (auto& [voice, entry] : playing_) {
        if (entry.started) {
            backend_->resume(voice);
        } else {
            entry.started = true;
            backend_->start(voice, entry.playback->name(), entry.volume, entry.plays);
        }
    }
}

void SoundPlayer::mute() {
    muted_ = true;
    backend_->setMuted(true);
}

void SoundPlayer::unmute() {
    muted_ = false;
    backend_->setMuted(false);
}

void SoundPlayer::finished(VoiceId voice) {
    auto entry = playing_.find(voice);
    if (entry == playing_.end()) return;
    // This reference keeps the playback alive past the erase. Erasing and detaching come before
    // the event, so a listener sees isPlaying() as false.
    SoundPlaybackPtr playback = entry->second.playback;
    playing_.erase(entry);
    playback->detach();
    Event complete(SoundPlayback::SOUND_COMPLETE);
    playback->dispatchEvent(complete);
}

}  // namespace runtime
