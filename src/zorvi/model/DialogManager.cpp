/*
 * Takes one dialogue from its first queued key to its last tap. addLine collects keys in a managed
 * Dialog, showLines or a restore in init puts a panel in the dialog layer, and each tap on that
 * panel comes back to onTap, which moves the queue on. Line changes reach the panel as this
 * manager's own events, so putOnScreen wires it before anything is announced. init has to come
 * before showing, since the view factory, the layer and the texts are all reached through the
 * game.
 */
#include "zorvi/model/DialogManager.h"

#include "Tavik/ManagedObjectContext.h"
#include "runtime/core/Errors.h"
#include "runtime/display/MouseEvent.h"
#include "zorvi/event/DialogEvent.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/Game.h"
#include "zorvi/view/base/DialogView.h"
#include "zorvi/view/base/GameView.h"

namespace zorvi::model {

using event::DialogEvent;

void DialogManager::init(const std::shared_ptr<Game>& game) {
    game_ = game;
    if (const DialogPtr& dialog = activeDialog()) {
        // A dialogue saved while it was shown comes back shown: no "dialogOpened", only its line.
        putOnScreen(*dialog);
        // The saved active line has already left the queue, so it is announced without taking
        // another; taking one here would skip a line.
        announce(DialogEvent::LINE_SHOWED, *dialog);
    }
}

void DialogManager::addLine(const std::string& line) {
    if (!activeDialog()) {
        const std::shared_ptr<Tavik::ManagedObjectContext> context = contextReference();
        if (!context) throw runtime::StateError("The dialogue queue belongs to no context to open a dialogue in.");
        activeDialog(context->createManagedObject<Dialog>());
    }
    activeDialog()->lines()->push_back(line);
}

// A living view marks the dialogue as shown, so lines added meanwhile just wait for taps. With "a"
// and "b" queued, "a" becomes active and "b" stays in the list before the panel is made.
void DialogManager::showLines() {
    const DialogPtr dialog = activeDialog();
    if (!dialog || dialog->view()) return;
    takeNextLine(*dialog);
    putOnScreen(*dialog);
    announce(DialogEvent::DIALOG_OPENED, *dialog);
    announce(DialogEvent::LINE_SHOWED, *dialog);
}

bool DialogManager::hasDialogOpened() const {
    const DialogPtr& dialog = activeDialog();
    return dialog && dialog->view() != nullptr;
}

void DialogManager::putOnScreen(Dialog& dialog) {
    const std::shared_ptr<Game> game = lockedGame();
    const view::base::DialogViewPtr panel = game->viewFactory()->createDialogView();
    // The dialog layer owns the panel, the panel its listeners: they hold the manager weakly.
    std::weak_ptr<DialogManager> self = std::static_pointer_cast<DialogManager>(shared_from_this());
    panel->addEventListener(runtime::MouseEvent::CLICK, [self](runtime::Event&) {
        if (auto manager = self.lock()) manager->onTap();
    });
    std::weak_ptr<view::base::DialogView> weakPanel = panel;
    panelLineShow_ = on<DialogEvent>(DialogEvent::LINE_SHOWED, [weakPanel](DialogEvent& event) {
        if (auto shown = weakPanel.lock()) shown->onLineShow(event);
    });
    panelLineHide_ = on<DialogEvent>(DialogEvent::LINE_HIDDEN, [weakPanel](DialogEvent& event) {
        if (auto shown = weakPanel.lock()) shown->onLineHide(event);
    });
    // The dialogue refers to the panel weakly; the local pointer keeps it alive until the layer
    // takes it over.
    dialog.view(panel);
    game->view()->dialogContainer()->addChild(panel);
}

// With "a" active and "b" waiting, the first tap hides "a" and shows "b"; the second hides "b" and
// closes with "b" still active.
void DialogManager::onTap() {
    const DialogPtr dialog = activeDialog();
    if (!dialog) return;
    if (!dialog->activeLine().value_or("").empty()) announce(DialogEvent::LINE_HIDDEN, *dialog);
    if (!dialog->lines()->empty()) {
        takeNextLine(*dialog);
        announce(DialogEvent::LINE_SHOWED, *dialog);
        return;
    }
    announce(DialogEvent::DIALOG_CLOSED, *dialog);
    // These handlers sit on the manager, which outlives the panel, so a dead pair would pile up
    // with each dialogue if they stayed.
    removeEventListener(panelLineShow_);
    removeEventListener(panelLineHide_);
    if (const std::shared_ptr<Game> game = game_.lock()) game->view()->dialogContainer()->removeChildren();
    dialog->removeSelfFromContext();
    activeDialog(nullptr);
}

void DialogManager::takeNextLine(Dialog& dialog) {
    runtime::ValueList& lines = *dialog.lines();
    if (lines.empty()) return;
    // The key is copied out first, because the erase destroys the entry it comes from.
    std::string line = lines.front().toText();
    lines.erase(lines.begin());
    dialog.activeLine(std::move(line));
}

void DialogManager::announce(const std::string& type, const Dialog& dialog) {
    DialogEvent event(type);
    event.line = dialog.activeLine();
    event.text = lockedGame()->language()->getText(dialog.activeLine().value_or(""));
    dispatchEvent(event);
}

std::shared_ptr<Game> DialogManager::lockedGame() const {
    std::shared_ptr<Game> game = game_.lock();
    if (!game) throw runtime::StateError("The dialogue queue is bound to no running game.");
    return game;
}

}  // namespace zorvi::model
