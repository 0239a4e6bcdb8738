/*
 * Plays nothing and just keeps time: a voice records the milliseconds it has left, and a scheduler
 * timer ends it. pause() cancels the timer and deducts the time just run; resume() sets a new
 * timer for the rest. Volume and sample data are ignored.
 */
#include "runtime/sound/TimedSoundBackend.h"

#include <cmath>
#include <limits>

#include "runtime/core/Errors.h"

namespace runtime {

TimedSoundBackend::TimedSoundBackend(Scheduler& scheduler) : scheduler_(scheduler) {}

TimedSoundBackend::~TimedSoundBackend() {
    // The timer callbacks capture this object, so none may stay behind in the scheduler.
    for (auto& [id, voice] : voices_) scheduler_.cancel(voice.timer);
}

void TimedSoundBackend::addSound(const std::string& name, std::shared_ptr<const ByteArray>, const SoundFormat& format) {
    durations_[name] = format.durationMs;
}

void TimedSoundBackend::start(VoiceId id, const std::string& name, double, int plays) {
    auto sound = durations_.find(name);
    if (sound == durations_.end()) throw ArgumentError("Sound with name " + name + " is not registered.");
    // A 1500 ms sound played 3 times lasts 4500 ms; for infinity schedule() sets no timer.
    double length = plays == FOREVER ? std::numeric_limits<double>::infinity() : sound->second * plays;
    Voice& voice = voices_[id];
    voice.remainingMs = length;
    schedule(id, voice);
}

void TimedSoundBackend::stop(VoiceId id) {
    auto entry = voices_.find(id);
    if (entry == voices_.end()) return;
    scheduler_.cancel(entry->second.timer);
    voices_.erase(entry);
}

void TimedSoundBackend::pause(VoiceId id) {
    auto entry = voices_.find(id);
    if (entry == voices_.end() || entry->second.paused) return;
    Voice& voice = entry->second;
    scheduler_.cancel(voice.timer);
    // With 4500 ms left and 1200 ms run since startedAt, 3300 ms remain; infinity stays infinity.
    voice.remainingMs -= scheduler_.now() - voice.startedAt;
    voice.paused = true;
}

void TimedSoundBackend::resume(VoiceId id) {
    auto entry = voices_.find(id);
    if (entry == voices_.end() || !entry->second.paused) return;
    entry->second.paused = false;
    schedule(id, entry->second);
}

void TimedSoundBackend::schedule(VoiceId id, Voice& voice) {
    voice.startedAt = scheduler_.now();
    if (!std::isfinite(voice.remainingMs)) return;
    voice.timer = scheduler_.after(voice.remainingMs, [this, id] {
        // The voice is gone before the report, so a stop() of it from the handler finds nothing.
        voices_.erase(id);
        reportFinished(id);
    });
}

}  // namespace runtime
