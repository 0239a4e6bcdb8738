#include "zorvi/gameplay/DescriptionManager.h"

#include "zorvi/model/Game.h"

namespace zorvi::gameplay {

void DescriptionManager::init(const std::shared_ptr<model::Game>& game) { game_ = game; }

void DescriptionManager::show(const std::string&, Replacements) {}

void DescriptionManager::hide() {}

}  // namespace zorvi::gameplay
