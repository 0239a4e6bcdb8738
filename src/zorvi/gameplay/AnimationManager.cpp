#include "zorvi/gameplay/AnimationManager.h"

#include "zorvi/model/Game.h"

namespace zorvi::gameplay {

void AnimationManager::init(const std::shared_ptr<model::Game>& game) { game_ = game; }

void AnimationManager::play(const CutScene&) {}

void AnimationManager::pause() {}

void AnimationManager::resume() {}

}  // namespace zorvi::gameplay
