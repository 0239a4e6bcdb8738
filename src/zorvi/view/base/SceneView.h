// A scene's display container: one clip per scene object, then one touch rectangle per hot spot, which
// the scene puts into its movie's order. The factory mirrors the scene's name and scale onto it; the scene
// navigator places and fades it.
#pragma once

#include <memory>

#include "runtime/display/Sprite.h"

namespace zorvi::view::base {

class SceneView : public runtime::Sprite {};

using SceneViewPtr = std::shared_ptr<SceneView>;

}  // namespace zorvi::view::base
