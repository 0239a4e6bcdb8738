/*
 * Builds the manifest once from the scene, sound, text and skin names, deriving each path from the
 * member's name, and makes movie instances by looking names up in it.
 */
#include "game/EmbeddedAssets.h"

#include <vector>

#include "game/Audio.h"
#include "game/Scenes.h"
#include "runtime/core/Errors.h"

namespace game {

namespace {

using runtime::AssetKind;
using Member = runtime::AssetManifest::Member;

// The order of these steps is the member order that the header promises.
std::vector<Member> members() {
    std::vector<Member> members;
    auto movie = [&](const std::string& name) { members.push_back({name, AssetKind::Movie, "movies/" + name + ".svg"}); };
    for (const std::string& scene : Scenes::SCENE_NAMES) movie(scene);
    for (const std::string& name : {EmbeddedAssets::INTERFACE, EmbeddedAssets::MENU, EmbeddedAssets::ITEM}) movie(name);
    for (const std::string& sound : Audio::NAMES) members.push_back({sound, AssetKind::Sound, "sounds/" + sound + ".ogg"});
    members.push_back({EmbeddedAssets::ENGLISH, AssetKind::ByteArray, "texts/" + EmbeddedAssets::ENGLISH + ".yaml"});
    for (const std::string& skin : {EmbeddedAssets::SKIN_WEB, EmbeddedAssets::SKIN_TABLET, EmbeddedAssets::SKIN_MOBILE,
                                    EmbeddedAssets::SKIN_TV}) {
        members.push_back({skin, AssetKind::ByteArray, "skins/" + skin + ".yaml"});
    }
    return members;
}

}  // namespace

const runtime::AssetManifest& EmbeddedAssets::manifest() {
    // Built on the first call, after which the same object is returned.
    static const runtime::AssetManifest table(members());
    return table;
}

std::shared_ptr<runtime::DisplayObjectContainer> EmbeddedAssets::instantiateMovie(const std::string& name) {
    const Member* member = manifest().find(name);
    // Sounds and texts are in the same table, so finding the name is not enough: "English" is
    // found but is a ByteArray, and fails like an unknown name.
    if (member == nullptr || member->kind != AssetKind::Movie) {
        throw runtime::ReferenceError("No embedded movie " + name + ".");
    }
    return manifest().movieClass(*member)->instantiateContainer();
}

}  // namespace game
