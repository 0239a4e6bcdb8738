// New pictures from the classes that the asset catalogue's movies export ("MenuButtonPlay").
#pragma once

#include <string>

#include "runtime/display/MovieClip.h"

namespace zorvi::gameplay {
class AssetManager;
}  // namespace zorvi::gameplay

namespace game {

class CatalogueArt {
public:
    // A new instance of the class registered under key; a ReferenceError when the catalogue has none,
    // which is a fault of the build's content.
    static runtime::MovieClipPtr instantiate(const zorvi::gameplay::AssetManager& assets, const std::string& key);
};

}  // namespace game
