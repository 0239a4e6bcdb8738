/*
 * Gives the focus areas their common means of asking for a focus change, sending pointer events
 * and reaching the game.
 */
#include "zorvi/gameplay/HighlightsArea.h"

#include "runtime/core/Errors.h"
#include "runtime/display/MouseEvent.h"
#include "zorvi/model/Game.h"

namespace zorvi::gameplay {

HighlightsArea::HighlightsArea(const std::shared_ptr<model::Game>& game, view::base::KeyboardHighlightsViewPtr view)
    : game_(game), view_(std::move(view)) {}

// The area changes no focus itself: it sends the request as its own event, and whoever listens to
// the area acts on it.
void HighlightsArea::requestFocus(const std::string& area) {
    event::HighlightsEvent request(event::HighlightsEvent::FOCUS_CHANGED);
    request.highlightsToFocus = area;
    dispatchEvent(request);
}

void HighlightsArea::sendPointer(runtime::DisplayObject& target, const std::string& type) {
    runtime::MouseEvent pointer(type);
    target.dispatchEvent(pointer);
}

// The weak reference is locked on each call, so the area does not keep the game alive.
std::shared_ptr<model::Game> HighlightsArea::game() const {
    auto game = game_.lock();
    if (!game) throw runtime::StateError("A focus area works only while the game it was made for runs.");
    return game;
}

}  // namespace zorvi::gameplay
