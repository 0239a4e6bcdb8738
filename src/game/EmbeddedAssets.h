// The table of the assets compiled into the program that the asset catalogue reads at start: the scene
// movies, the interface, menu and item movies, the sounds, the language file and the skin files, each
// member named as its asset.
#pragma once

#include <memory>
#include <string>

#include "runtime/assets/AssetManifest.h"

namespace runtime {
class DisplayObjectContainer;
}  // namespace runtime

namespace game {

class EmbeddedAssets {
public:
    static inline const std::string INTERFACE = "Interface";
    static inline const std::string MENU = "Menu";
    static inline const std::string ITEM = "Item";
    static inline const std::string ENGLISH = "English";
    static inline const std::string SKIN_WEB = "SkinWeb";
    static inline const std::string SKIN_TABLET = "SkinTablet";
    static inline const std::string SKIN_MOBILE = "SkinMobile";
    static inline const std::string SKIN_TV = "SkinTv";

    // The same table on every call: the scene movies in scene order, then Interface, Menu and Item, the
    // sounds in the order of the sound table, the language file and the four skin files.
    static const runtime::AssetManifest& manifest();
    // A new instance of a movie member: a container whose loader is already loading the movie. A
    // ReferenceError when the table has no movie of that name.
    static std::shared_ptr<runtime::DisplayObjectContainer> instantiateMovie(const std::string& name);
};

}  // namespace game
