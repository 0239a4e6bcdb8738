#include "zorvi/model/Scene.h"

#include "zorvi/model/HotSpot.h"
#include "zorvi/model/SceneObject.h"

namespace zorvi::model {

void Scene::init(const std::shared_ptr<Game>& game) { game_ = game; }
std::shared_ptr<SceneObject> Scene::objectByName(const std::string&) const { return nullptr; }
std::shared_ptr<HotSpot> Scene::hotSpotByName(const std::string&) const { return nullptr; }
bool Scene::equals(const std::shared_ptr<Scene>&) const { return false; }

}  // namespace zorvi::model
