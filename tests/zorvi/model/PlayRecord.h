// What a player of the fixture game would notice, written down in order: the inventory's and the
// dialogue queue's announcements and the description bar's texts.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/EventDispatcher.h"
#include "support/game/FixtureGame.h"

namespace zorvi::model {

// The object that a test needs to be there; a failure of the test (as an exception) when it is none.
template <class T>
T& must(const std::shared_ptr<T>& object) {
    if (!object) throw std::logic_error("An object the test needs is none.");
    return *object;
}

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
