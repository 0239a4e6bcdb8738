#include "zorvi/gameplay/ModalManager.h"

#include "zorvi/model/Game.h"

namespace zorvi::gameplay {

void ModalManager::init(const std::shared_ptr<model::Game>& game) { game_ = game; }

void ModalManager::addModal(const std::string&, const std::vector<std::string>&) {}

}  // namespace zorvi::gameplay
