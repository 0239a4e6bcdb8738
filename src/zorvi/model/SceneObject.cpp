#include "zorvi/model/SceneObject.h"

namespace zorvi::model {

void SceneObject::update() {}
void SceneObject::fade(double, bool) {}
void SceneObject::appear(double) {}

}  // namespace zorvi::model
