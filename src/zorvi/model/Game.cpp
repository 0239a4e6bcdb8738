#include "zorvi/model/Game.h"

#include "zorvi/model/ModelTypes.h"

namespace zorvi::model {

Game::Game() { ModelTypes::registerAll(); }

}  // namespace zorvi::model
