// The catalogue of embedded assets by name: bitmaps, sounds, byte arrays and the classes that embedded
// movies export ("arbitrary" assets), each registry a name space of its own.
//
// A name registered again replaces the earlier entry; nothing is ever removed. A look-up of an absent
// name gives null (none for arbitrary assets) and reports nothing.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/core/ByteArray.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Value.h"

namespace runtime {
class BitmapData;
}

namespace zorvi::gameplay {

class AssetManager : public runtime::EventDispatcher {
public:
    // Sent, without payload, once every movie of the manifest is loaded and its classes are registered.
    static inline const std::string COMPLETE = "complete";

    // Ogg Vorbis bytes, as the sound player registers them.
    using Sound = std::shared_ptr<const runtime::ByteArray>;
    using SoundRegistry = std::map<std::string, Sound>;

    AssetManager() = default;

    void addBitmap(const std::string& name, std::shared_ptr<runtime::BitmapData> bitmap);
    void addSound(const std::string& name, Sound sound);
    void addByteArray(const std::string& name, runtime::ByteArrayPtr bytes);
    void addArbitraryAsset(const std::string& name, runtime::Value asset);

    std::shared_ptr<runtime::BitmapData> getBitmap(const std::string& name) const;
    Sound getSound(const std::string& name) const;
    runtime::Value getArbitraryAsset(const std::string& name) const;
    // The same bytes every time, with the read position back at the start, so that each caller reads
    // the whole text.
    runtime::ByteArrayPtr getByteArray(const std::string& name) const;

    // Every sound by its key, for registering them all with the sound player.
    const SoundRegistry& sounds() const { return _sounds; }

    std::string className() const override { return "AssetManager"; }

private:
    std::map<std::string, std::shared_ptr<runtime::BitmapData>> _bitmaps;
    SoundRegistry _sounds;
    std::map<std::string, runtime::ByteArrayPtr> _byteArrays;
    std::map<std::string, runtime::Value> _arbitraryAssets;
};

using AssetManagerPtr = std::shared_ptr<AssetManager>;

}  // namespace zorvi::gameplay
