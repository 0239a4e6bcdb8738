// The game view of each flavour: all four are the base, so that each flavour has a class of its own.
#pragma once

#include "zorvi/view/base/GameView.h"

namespace zorvi::view::web {
class GameWebView final : public base::GameView {};
}
namespace zorvi::view::tablet {
class GameTabletView final : public base::GameView {};
}
namespace zorvi::view::mobile {
class GameMobileView final : public base::GameView {};
}
namespace zorvi::view::tv {
class GameTvView final : public base::GameView {};
}
