// Opens modal questions: a message and a row of buttons in a box over the dimmed screen, each open box
// recorded as a Modal. A tap on any button closes its own modal. Boxes stack in the modal layer in the
// order of opening, and each shows the text of its own modal only.
//
// Announcements, as ModalEvents with the message's key and text and a fresh copy of the button keys:
// "modalOpened" (no pressed button), and "modalClosed" with the tapped button's key as pressedButton.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/EventDispatcher.h"
#include "zorvi/gameplay/Modal.h"

namespace zorvi::model {
class Game;
}

namespace zorvi::gameplay {

class ModalManager : public runtime::EventDispatcher {
public:
    void init(const std::shared_ptr<model::Game>& game);
    // Opens a box with the message's text and one button per key, in order, labelled with its text.
    void addModal(const std::string& line, const std::vector<std::string>& buttons);

    std::string className() const override { return "ModalManager"; }

private:
    struct OpenModal {
        ModalPtr modal;
        // The box's handler of its own "modalOpened", detached when it closes.
        runtime::ListenerHandle onOpen;
    };

    void close(const Modal& modal, const std::string& pressedButton);
    void announce(const std::string& type, const Modal& modal, std::optional<std::string> pressedButton);
    std::shared_ptr<model::Game> lockedGame() const;

    // The game given to init; not owned (docs/ownership.md).
    std::weak_ptr<model::Game> game_;
    // The open modals, in the order of opening.
    std::vector<OpenModal> modals_;
    // The modal whose "modalOpened" is being announced: only its own box takes the text.
    const Modal* opening_ = nullptr;
};

using ModalManagerPtr = std::shared_ptr<ModalManager>;

}  // namespace zorvi::gameplay
