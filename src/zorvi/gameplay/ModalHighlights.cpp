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
    const auto& modals = game->modalManager();
    subscriptions_.on<ModalEvent>(modals, ModalEvent::MODAL_OPENED,
                                  [this](ModalEvent&) { requestFocus(HighlightsEvent::MODAL_HIGHLIGHTS); });
    subscriptions_.on<ModalEvent>(modals, ModalEvent::MODAL_CLOSED, [this](ModalEvent&) {
        requestFocus(HighlightsEvent::SCENE_HIGHLIGHTS);
        this->view()->setVisible(true);
    });
}

void ModalHighlights::gainedFocus() { view()->setVisible(false); }

}  // namespace zorvi::gameplay
