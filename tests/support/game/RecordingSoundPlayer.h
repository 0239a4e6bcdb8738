// A sound player on the virtual clock, like the headless host's, that also notes the name of each sound it
// starts, in order.
//
// While it lives it is the installed player in place of the host's; make it after the fixture and before
// the game registers its sounds (startNewGame, continueGame), and let it go before the fixture's host
// does (before restartAndContinue too): it plays on that host's clock. Going, it stops its sounds and
// gives the host's player its place back.
#pragma once

#include <string>
#include <vector>

#include "runtime/host/HeadlessHost.h"
#include "runtime/sound/SoundPlayer.h"

namespace zorvi::fixture {

class RecordingSoundPlayer {
public:
    explicit RecordingSoundPlayer(runtime::HeadlessHost& host);
    ~RecordingSoundPlayer();
    RecordingSoundPlayer(const RecordingSoundPlayer&) = delete;
    RecordingSoundPlayer& operator=(const RecordingSoundPlayer&) = delete;

    // The sounds started so far, by name; a sound that waits for resumeAll is noted when it starts.
    std::vector<std::string> started;

private:
    struct HostPlayerBack {
        runtime::SoundPlayer* hostPlayer;
        ~HostPlayerBack();
    };
    // Destroyed after the player, which uninstalls itself first.
    HostPlayerBack back_;

public:
    runtime::SoundPlayer player;
};

}  // namespace zorvi::fixture
