#include "zorvi/model/DialogManager.h"

#include "zorvi/model/Game.h"

namespace zorvi::model {

void DialogManager::init(const std::shared_ptr<Game>& game) { game_ = game; }

void DialogManager::addLine(const std::string&) {}

void DialogManager::showLines() {}

bool DialogManager::hasDialogOpened() const { return activeDialog() && activeDialog()->view() != nullptr; }

}  // namespace zorvi::model
