// What the four focus areas share: the game and the highlights view they work on, the listeners they add
// on the game's parts (removed when the area goes), the request that hands the focus to another area,
// sent as a "focusChanged" HighlightsEvent, and the pointer events they send to marks and views as a
// pointer would. Keys and focus changes do nothing unless an area says otherwise.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/DisplayObject.h"
#include "zorvi/event/HighlightsEvent.h"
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
    // For a box over the scene (a dialogue, a modal): the focus to this area when the source announces
    // that one opened, and back to the scene, with the marks shown again, when it announces that one
    // closed.
    template <class E>
    void holdFocusWhileOpen(const std::shared_ptr<runtime::EventDispatcher>& source, const std::string& opened,
                            const std::string& closed, const std::string& area) {
        subscriptions_.on<E>(source, opened, [this, area](E&) { requestFocus(area); });
        subscriptions_.on<E>(source, closed, [this](E&) {
            requestFocus(event::HighlightsEvent::SCENE_HIGHLIGHTS);
            view_->setVisible(true);
        });
    }
    // A new pointer event of the type, sent to the target.
    static void sendPointer(runtime::DisplayObject& target, const std::string& type);
    // The game that owns the area's hub; a StateError once it is gone.
    std::shared_ptr<model::Game> game() const;
    const view::base::KeyboardHighlightsViewPtr& view() const { return view_; }

    Subscriptions subscriptions_;

private:
    std::weak_ptr<model::Game> game_;
    view::base::KeyboardHighlightsViewPtr view_;
};

}  // namespace zorvi::gameplay
