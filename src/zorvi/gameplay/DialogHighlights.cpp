/*
 * Turns the dialogue manager's opened and closed events into focus requests, and Enter into a
 * click event on the panel of the active dialogue.
 */
#include "zorvi/gameplay/DialogHighlights.h"

#include "runtime/display/MouseEvent.h"
#include "zorvi/event/DialogEvent.h"
#include "zorvi/event/HighlightsEvent.h"
#include "zorvi/model/DialogManager.h"
#include "zorvi/model/Game.h"
#include "zorvi/view/base/DialogView.h"

namespace zorvi::gameplay {

using event::DialogEvent;
using event::HighlightsEvent;

DialogHighlights::DialogHighlights(const std::shared_ptr<model::Game>& game, view::base::KeyboardHighlightsViewPtr view)
    : HighlightsArea(game, std::move(view)) {
    holdFocusWhileOpen<DialogEvent>(game->dialogManager(), DialogEvent::DIALOG_OPENED, DialogEvent::DIALOG_CLOSED,
                                    HighlightsEvent::DIALOG_HIGHLIGHTS);
}

void DialogHighlights::controlEnter() {
    const auto& dialogs = game()->dialogManager();
    // The active dialogue is asked for only while one is open; a missing dialogue or a missing
    // view ends in a null panel, and the key does nothing.
    const auto dialog = dialogs->hasDialogOpened() ? dialogs->activeDialog() : nullptr;
    const auto panel = dialog ? dialog->view() : nullptr;
    if (panel) sendPointer(*panel, runtime::MouseEvent::CLICK);
}

// Closing the dialogue shows the view again, through the listener that holdFocusWhileOpen adds;
// losing the focus alone does not.
void DialogHighlights::gainedFocus() { view()->setVisible(false); }

}  // namespace zorvi::gameplay
