// The contact sheet of a movie's root clip at its stage size: hot spots outlined in red with their names,
// named objects outlined in yellow and named, hidden ones marked so.
#pragma once

#include <memory>

#include "runtime/display/Sprite.h"
#include "runtime/movie/Movie.h"

namespace contactsheet {

std::shared_ptr<runtime::Sprite> makeSceneSheet(const runtime::Movie& movie);

}  // namespace contactsheet
