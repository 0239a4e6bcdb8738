/*
 * Passes stop() on to the player, which detaches the playback, so a second stop() does nothing.
 */
#include "runtime/sound/SoundPlayback.h"

#include "runtime/sound/SoundPlayer.h"

namespace runtime {

SoundPlayback::SoundPlayback(SoundPlayer& player, VoiceId voice, std::string name)
    : player_(&player), voice_(voice), name_(std::move(name)) {}

void SoundPlayback::stop() {
    if (player_ != nullptr) player_->stop(*this);
}

}  // namespace runtime
