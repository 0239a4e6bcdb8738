/*
 * Swaps in a player whose backend notes each sound's name and then plays it on the host's
 * scheduler. The backend holds only a reference to the owner's list, so that list has to outlive
 * the player.
 */
#include "support/game/RecordingSoundPlayer.h"

#include <memory>

#include "runtime/core/Installed.h"
#include "runtime/sound/TimedSoundBackend.h"

namespace zorvi::fixture {

namespace {

// Notes the name of every sound before the timed backend plays it.
class RecordingBackend : public runtime::TimedSoundBackend {
public:
    RecordingBackend(runtime::Scheduler& scheduler, std::vector<std::string>& started)
        : TimedSoundBackend(scheduler), started_(started) {}

    void start(runtime::VoiceId voice, const std::string& name, double volume, int plays) override {
        started_.push_back(name);
        TimedSoundBackend::start(voice, name, volume, plays);
    }

private:
    std::vector<std::string>& started_;
};

}  // namespace

// Members initialise in declaration order: started exists before the backend refers to it, and
// back_ has the host's player before the new one is built.
RecordingSoundPlayer::RecordingSoundPlayer(runtime::HeadlessHost& host)
    : back_{&host.soundPlayer()}, player(std::make_unique<RecordingBackend>(host.time().scheduler(), started)) {}

RecordingSoundPlayer::~RecordingSoundPlayer() { player.stopAll(); }

RecordingSoundPlayer::HostPlayerBack::~HostPlayerBack() { runtime::Installed<runtime::SoundPlayer>::install(hostPlayer); }

}  // namespace zorvi::fixture
