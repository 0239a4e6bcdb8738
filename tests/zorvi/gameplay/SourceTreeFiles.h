// A file source for asset manifests that reads the project's source tree, so that tests can list
// fixtures beside the real assets ("tests/fixtures/scenes/Room.svg", "assets/sounds/CatMeow.ogg").
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/assets/AssetManifest.h"
#include "runtime/core/Errors.h"

namespace zorvi::gameplay {

inline runtime::AssetManifest::FileSource sourceTreeFiles() {
    return [](const std::string& file) {
        std::ifstream stream(std::string(ZV_SOURCE_DIR "/") + file, std::ios::binary);
        if (!stream) throw runtime::ReferenceError("No file " + file + " in the source tree.");
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        return std::make_shared<runtime::ByteArray>(std::move(bytes));
    };
}

inline runtime::AssetManifest::Member sceneFixture(const std::string& name, const std::string& file) {
    return {name, runtime::AssetKind::Movie, "tests/fixtures/scenes/" + file};
}

}  // namespace zorvi::gameplay
