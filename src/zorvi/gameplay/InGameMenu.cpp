#include "zorvi/gameplay/InGameMenu.h"

#include "zorvi/model/Game.h"

namespace zorvi::gameplay {

void InGameMenu::init(const std::shared_ptr<model::Game>&) {}

void InGameMenu::setTouchHandler(const std::string&, TouchHandler) {}

}  // namespace zorvi::gameplay
