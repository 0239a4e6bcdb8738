// What the four focus areas share: the game and the highlights view they work on, the listeners they add
// on the game's parts (removed when the area goes), and the request that hands the focus to another area,
// sent as a "focusChanged" HighlightsEvent. Keys and focus changes do nothing unless an area says otherwise.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "zorvi/gameplay/IHighlights.h"
#include "zorvi/gameplay/Subscriptions.h"
#include "zorvi/view/base/KeyboardHighlightsView.h"

namespace zorvi::model {
class Game;
}

namespace zorvi::gameplay {

class HighlightsArea : public runtime::EventDispatcher, public IHighlights {
public:
    HighlightsArea(const std::shared_ptr<model::Game>& game, view::base::KeyboardHighlightsViewPtr view);

    void controlLeft() override {}
    void controlUp() override {}
    void controlDown() override {}
    void controlRight() override {}
    void controlEnter() override {}
    void gainedFocus() override {}
    void lostFocus() override {}

protected:
    // Asks the hub to hand the focus to the area of that name.
    void requestFocus(const std::string& area);
    // The game that owns the area's hub; a StateError once it is gone.
    std::shared_ptr<model::Game> game() const;
    const view::base::KeyboardHighlightsViewPtr& view() const { return view_; }

    Subscriptions subscriptions_;

private:
    std::weak_ptr<model::Game> game_;
    view::base::KeyboardHighlightsViewPtr view_;
};

}  // namespace zorvi::gameplay
