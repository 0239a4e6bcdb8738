/*
 * Builds a box for each question, records it while open and announces its opening and closing.
 * addModal makes the Modal first, since the box is created from it, then wires the listeners, puts
 * the box in the modal layer and announces. A button tap leads to close, which drops the record,
 * the handler and the box before it announces the pressed key.
 */
#include "zorvi/gameplay/ModalManager.h"

#include <algorithm>

#include "runtime/core/Errors.h"
#include "runtime/display/MouseEvent.h"
#include "zorvi/event/ModalEvent.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/Game.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/ModalView.h"

namespace zorvi::gameplay {

using event::ModalEvent;

void ModalManager::init(const std::shared_ptr<model::Game>& game) { game_ = game; }

void ModalManager::addModal(const std::string& line, const std::vector<std::string>& buttons) {
    const std::shared_ptr<model::Game> game = lockedGame();
    auto modal = std::make_shared<Modal>();
    modal->line(line);
    modal->buttons(buttons);
    const view::base::ModalViewPtr box = game->viewFactory()->createModalView(*modal);
    modal->view(box);

    // The modal layer owns the box and the box its listeners; they refer to the manager, the modal and
    // the box weakly.
    std::weak_ptr<ModalManager> self = std::static_pointer_cast<ModalManager>(shared_from_this());
    // The modal holds its box, so a strong pointer to the modal in a listener of that box would
    // form a cycle that keeps both alive.
    std::weak_ptr<Modal> weakModal = modal;
    const model::Language& language = *game->language();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const view::base::ModalButtonViewPtr& button = box->buttons().at(i);
        button->setName(buttons[i]);
        button->setText(language.getText(buttons[i]));
        // The key is copied into the listener, because buttons belongs to the caller and may be
        // gone when the tap comes.
        button->addEventListener(runtime::MouseEvent::CLICK, [self, weakModal, key = buttons[i]](runtime::Event&) {
            auto manager = self.lock();
            auto tapped = weakModal.lock();
            if (manager && tapped) manager->close(*tapped, key);
        });
    }
    std::weak_ptr<view::base::ModalView> weakBox = box;
    const runtime::ListenerHandle onOpen =
        on<ModalEvent>(ModalEvent::MODAL_OPENED, [self, weakModal, weakBox](ModalEvent& event) {
            auto manager = self.lock();
            auto shown = weakBox.lock();
            if (manager && shown && manager->opening_ == weakModal.lock().get()) shown->onModalOpen(event);
        });
    game->view()->modalContainer()->addChild(box);

    // A listener may open another modal while this one is announced; each box still hears only its own.
    const Modal* outer = opening_;
    opening_ = modal.get();
    announce(ModalEvent::MODAL_OPENED, *modal, std::nullopt);
    opening_ = outer;
    modals_.push_back({modal, onOpen});
}

void ModalManager::close(const Modal& modal, const std::string& pressedButton) {
    auto open = std::find_if(modals_.begin(), modals_.end(),
                             [&modal](const OpenModal& entry) { return entry.modal.get() == &modal; });
    // A modal already closed has no record, so a repeated tap announces nothing.
    if (open == modals_.end()) return;
    // The copy keeps the modal, and through it the box and its tapped listener, alive until the
    // announcement is done; pressedButton refers to a string inside that listener.
    const OpenModal closing = *open;
    // Erased before anything is dispatched: a listener that opens another modal appends to
    // modals_, which could invalidate the iterator.
    modals_.erase(open);
    removeEventListener(closing.onOpen);
    if (const view::base::ModalViewPtr& box = closing.modal->view()) {
        if (runtime::DisplayObjectContainer* layer = box->parent()) layer->removeChild(box);
    }
    announce(ModalEvent::MODAL_CLOSED, *closing.modal, pressedButton);
}

void ModalManager::announce(const std::string& type, const Modal& modal, std::optional<std::string> pressedButton) {
    ModalEvent event(type);
    event.line = modal.line();
    event.text = lockedGame()->language()->getText(modal.line().value_or(""));
    event.buttons = modal.buttons();
    event.pressedButton = std::move(pressedButton);
    dispatchEvent(event);
}

std::shared_ptr<model::Game> ModalManager::lockedGame() const {
    std::shared_ptr<model::Game> game = game_.lock();
    // Reached before init as well as after the game is gone, since the pointer is weak.
    if (!game) throw runtime::StateError("The modal manager is bound to no running game.");
    return game;
}

}  // namespace zorvi::gameplay
