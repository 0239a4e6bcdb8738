#include "zorvi/model/Game.h"

#include "zorvi/model/ModelTypes.h"

namespace zorvi::model {

Game::Game() { ModelTypes::registerAll(); }

void Game::keepView(const Tavik::ManagedObject& model, std::shared_ptr<runtime::DisplayObject> view) {
    if (view) keptViews_[&model] = std::move(view);
    else keptViews_.erase(&model);
}

}  // namespace zorvi::model
