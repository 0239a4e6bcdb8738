#include "zorvi/gameplay/AssetManager.h"

#include "runtime/display/BitmapData.h"

namespace zorvi::gameplay {

namespace {

template <class Registry>
typename Registry::mapped_type find(const Registry& registry, const std::string& name) {
    auto found = registry.find(name);
    return found == registry.end() ? typename Registry::mapped_type{} : found->second;
}

}  // namespace

void AssetManager::addBitmap(const std::string& name, std::shared_ptr<runtime::BitmapData> bitmap) {
    _bitmaps[name] = std::move(bitmap);
}

void AssetManager::addSound(const std::string& name, Sound sound) { _sounds[name] = std::move(sound); }

void AssetManager::addByteArray(const std::string& name, runtime::ByteArrayPtr bytes) {
    _byteArrays[name] = std::move(bytes);
}

void AssetManager::addArbitraryAsset(const std::string& name, runtime::Value asset) {
    _arbitraryAssets[name] = std::move(asset);
}

std::shared_ptr<runtime::BitmapData> AssetManager::getBitmap(const std::string& name) const {
    return find(_bitmaps, name);
}

AssetManager::Sound AssetManager::getSound(const std::string& name) const { return find(_sounds, name); }

runtime::Value AssetManager::getArbitraryAsset(const std::string& name) const { return find(_arbitraryAssets, name); }

runtime::ByteArrayPtr AssetManager::getByteArray(const std::string& name) const {
    runtime::ByteArrayPtr bytes = find(_byteArrays, name);
    if (bytes) bytes->setPosition(0);
    return bytes;
}

}  // namespace zorvi::gameplay
