// The scene view of each flavour: all four are the base, a plain container.
#pragma once

#include "zorvi/view/base/SceneView.h"

namespace zorvi::view::web {
class SceneWebView final : public base::SceneView {};
}
namespace zorvi::view::tablet {
class SceneTabletView final : public base::SceneView {};
}
namespace zorvi::view::mobile {
class SceneMobileView final : public base::SceneView {};
}
namespace zorvi::view::tv {
class SceneTvView final : public base::SceneView {};
}
