/*
 * Passes the modal manager's opened and closed events to the base class's focus handling, and
 * hides the highlights view on gaining the focus.
 */
#include "zorvi/gameplay/ModalHighlights.h"

#include "zorvi/event/HighlightsEvent.h"
#include "zorvi/event/ModalEvent.h"
#include "zorvi/gameplay/ModalManager.h"
#include "zorvi/model/Game.h"

namespace zorvi::gameplay {

using event::HighlightsEvent;
using event::ModalEvent;

ModalHighlights::ModalHighlights(const std::shared_ptr<model::Game>& game, view::base::KeyboardHighlightsViewPtr view)
    : HighlightsArea(game, std::move(view)) {
    holdFocusWhileOpen<ModalEvent>(game->modalManager(), ModalEvent::MODAL_OPENED, ModalEvent::MODAL_CLOSED,
                                   HighlightsEvent::MODAL_HIGHLIGHTS);
}

// The hub gives one view to all four areas, so this hides their marks too.
void ModalHighlights::gainedFocus() { view()->setVisible(false); }

}  // namespace zorvi::gameplay
