/*
 * Looks a key up in the catalogue and turns its class into a fresh clip.
 */
#include "game/CatalogueArt.h"

#include "runtime/core/Errors.h"
#include "runtime/movie/DisplayClass.h"
#include "zorvi/gameplay/AssetManager.h"

namespace game {

runtime::MovieClipPtr CatalogueArt::instantiate(const zorvi::gameplay::AssetManager& assets, const std::string& key) {
    // An asset that is no DisplayClass and an instance that is no MovieClip both end as null, so
    // they share one error.
    const auto definition = assets.getArbitraryAsset(key).objectAs<runtime::DisplayClass>();
    auto clip = definition ? std::dynamic_pointer_cast<runtime::MovieClip>(definition->instantiate()) : nullptr;
    if (!clip) throw runtime::ReferenceError("The asset catalogue has no class " + key + ".");
    return clip;
}

}  // namespace game
