// The catalogue of embedded assets by name: bitmaps, sounds, byte arrays and the classes that embedded
// movies export ("arbitrary" assets), each registry a name space of its own.
//
// A name registered again replaces the earlier entry; nothing is ever removed. A look-up of an absent
// name gives null (none for arbitrary assets) and reports nothing.
//
// A movie's classes are keyed by the movie's name followed by the class name as its symbol table lists
// it ("Interface" and "ExitButton": "InterfaceExitButton"). Where one movie's name begins with another's,
// keys can coincide; the movie that finishes loading later wins.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/ByteArray.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Value.h"

namespace runtime {
class AssetManifest;
class BitmapData;
class DisplayObjectContainer;
class Loader;
}  // namespace runtime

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
    const SoundRegistry& sounds() const { return sounds_; }

    // Registers one instance of every member of the manifest, in its order: sounds, bitmaps and byte
    // arrays at once, each movie's classes when that movie has loaded (as DisplayClass objects). Then
    // "complete": inside the call for a manifest without movies, else once the last movie is in.
    // Subscribe to "complete" first, and call this once.
    void addEmbeddedAssets(const runtime::AssetManifest& manifest);

    std::string className() const override { return "AssetManager"; }

private:
    void loadMovie(const std::string& name, std::shared_ptr<runtime::DisplayObjectContainer> movie);
    void registerClasses(const std::string& movieName, const runtime::Loader& loader);
    void dispatchComplete();

    std::map<std::string, std::shared_ptr<runtime::BitmapData>> bitmaps_;
    SoundRegistry sounds_;
    std::map<std::string, runtime::ByteArrayPtr> byteArrays_;
    std::map<std::string, runtime::Value> arbitraryAssets_;
    // The movies still loading. The catalogue holds them, and so their loaders and the loaders' listeners,
    // which is why those listeners may refer to the catalogue.
    std::vector<std::shared_ptr<runtime::DisplayObjectContainer>> loadingMovies_;
};

using AssetManagerPtr = std::shared_ptr<AssetManager>;

}  // namespace zorvi::gameplay
