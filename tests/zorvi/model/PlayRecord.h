// What a player of the fixture game would notice, written down in order: the inventory's and the
// dialogue queue's announcements, the description bar's texts and the sounds started.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/sound/SoundPlayer.h"
#include "runtime/sound/TimedSoundBackend.h"
#include "support/game/FixtureGame.h"

namespace zorvi::model {

// A sound player on the virtual clock, like the host's, that also notes each sound it starts. While it
// lives it is the installed player, in place of the host's; make it before the game registers its sounds.
class RecordingSoundPlayer {
public:
    explicit RecordingSoundPlayer(runtime::HeadlessHost& host);
    // Stops its sounds and gives the host's player its place back.
    ~RecordingSoundPlayer();
    RecordingSoundPlayer(const RecordingSoundPlayer&) = delete;
    RecordingSoundPlayer& operator=(const RecordingSoundPlayer&) = delete;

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

class PlayRecord {
public:
    // Listens to the running game of the fixture; the slots' hover announcements only when asked, since
    // every tap moves the pointer over what it touches.
    explicit PlayRecord(const fixture::FixtureGame& fixture, bool withHovers = false);
    // Stops listening.
    ~PlayRecord();
    PlayRecord(const PlayRecord&) = delete;
    PlayRecord& operator=(const PlayRecord&) = delete;

    // "itemSelected ItemPen", "itemSelectionSwitched ItemPen ItemHelp", "itemsCombined [ItemPen, ItemBullets]
    // [ItemPenLoaded] [ItemPen, ItemBullets]", "dialogOpened dialog_Hall_pen" ... in the order sent; items
    // by nameWithSuffix, an empty entry as "none".
    std::vector<std::string> events;
    // The bar's texts: each shown text, and "hidden" for a hidden one.
    std::vector<std::string> descriptions;

    // Takes the record so far, leaving it empty.
    std::vector<std::string> takeEvents();
    std::vector<std::string> takeDescriptions();

private:
    template <class E, class F>
    void listen(const std::shared_ptr<runtime::EventDispatcher>& sender, const std::string& type, F&& listener);

    std::vector<std::pair<std::weak_ptr<runtime::EventDispatcher>, runtime::ListenerHandle>> listening_;
};

}  // namespace zorvi::model
