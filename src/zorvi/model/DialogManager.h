// The dialogue queue of a game: queues line keys and shows them one after another.
#pragma once

#include <memory>
#include <string>

#include "zorvi/model/DialogManagerAttributes.h"

namespace zorvi::model {

class Game;

class DialogManager : public DialogManagerAttributes {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.DialogManager";

private:
    // The game given to init; not owned (docs/ownership.md).
    std::weak_ptr<Game> game_;
};

using DialogManagerPtr = std::shared_ptr<DialogManager>;

}  // namespace zorvi::model
