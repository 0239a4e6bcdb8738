#include "zorvi/model/Game.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Timer.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/gameplay/SceneParser.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/ModelTypes.h"
#include "zorvi/view/base/GameView.h"

namespace zorvi::model {

Game::Game() { ModelTypes::registerAll(); }

Game::~Game() = default;

void Game::init(std::shared_ptr<gameplay::AssetManager> assetManager, std::shared_ptr<gameplay::GameSettings> settings,
                const std::shared_ptr<runtime::Stage>& stage) {
    assetManager_ = std::move(assetManager);
    settings_ = std::move(settings);
    stage_ = stage;
}

void Game::save() {}

void Game::remove() {}

void Game::lock() {}

void Game::unlock() {}

void Game::addSharedData(const std::string&, runtime::Value) {}

runtime::Value Game::getSharedData(const std::string&) const { return {}; }

void Game::keepView(const Tavik::ManagedObject& model, std::shared_ptr<runtime::DisplayObject> view) {
    if (view) keptViews_[&model] = std::move(view);
    else keptViews_.erase(&model);
}

}  // namespace zorvi::model
