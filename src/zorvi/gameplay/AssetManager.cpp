/*
 * Fills four name-keyed maps from a manifest and answers look-ups in them. Sounds, bitmaps and
 * byte arrays are stored while the manifest is walked; a movie is put on a list of loading movies
 * instead, and its loader's completion stores its classes and takes it off that list. Whichever
 * step finds the list empty, the end of the walk or a loader's callback, announces completion.
 */
#include "zorvi/gameplay/AssetManager.h"

#include <algorithm>

#include "runtime/assets/AssetManifest.h"
#include "runtime/display/BitmapData.h"
#include "runtime/movie/Loader.h"
#include "runtime/movie/SymbolTableLister.h"
#include "zorvi/gameplay/EmbeddedMovie.h"

namespace zorvi::gameplay {

namespace {

// An absent name yields the mapped type's default value, a null pointer or an empty Value.
// Searching with find leaves the registry as it is, where operator[] would insert an entry and
// could not be used on a const map.
template <class Registry>
typename Registry::mapped_type find(const Registry& registry, const std::string& name) {
    auto found = registry.find(name);
    return found == registry.end() ? typename Registry::mapped_type{} : found->second;
}

}  // namespace

void AssetManager::addBitmap(const std::string& name, std::shared_ptr<runtime::BitmapData> bitmap) {
    bitmaps_[name] = std::move(bitmap);
}

void AssetManager::addSound(const std::string& name, Sound sound) { sounds_[name] = std::move(sound); }

void AssetManager::addByteArray(const std::string& name, runtime::ByteArrayPtr bytes) {
    byteArrays_[name] = std::move(bytes);
}

void AssetManager::addArbitraryAsset(const std::string& name, runtime::Value asset) {
    arbitraryAssets_[name] = std::move(asset);
}

std::shared_ptr<runtime::BitmapData> AssetManager::getBitmap(const std::string& name) const {
    return find(bitmaps_, name);
}

AssetManager::Sound AssetManager::getSound(const std::string& name) const { return find(sounds_, name); }

runtime::Value AssetManager::getArbitraryAsset(const std::string& name) const { return find(arbitraryAssets_, name); }

runtime::ByteArrayPtr AssetManager::getByteArray(const std::string& name) const {
    runtime::ByteArrayPtr bytes = find(byteArrays_, name);
    // The read position belongs to the shared bytes, not to the caller, so a second look-up of the
    // same name also rewinds a reader that is still part-way through.
    if (bytes) bytes->setPosition(0);
    return bytes;
}

void AssetManager::addEmbeddedAssets(const runtime::AssetManifest& manifest) {
    for (const runtime::AssetManifest::Member& member : manifest.members()) {
        runtime::Value instance = manifest.instantiate(member);
        switch (member.kind) {
        case runtime::AssetKind::Sound:
            addSound(member.name, instance.bytes());
            break;
        case runtime::AssetKind::Bitmap:
            addBitmap(member.name, instance.objectAs<runtime::BitmapData>());
            break;
        case runtime::AssetKind::ByteArray:
            addByteArray(member.name, instance.bytes());
            break;
        case runtime::AssetKind::Movie:
            loadMovie(member.name, instance.objectAs<runtime::DisplayObjectContainer>());
            break;
        }
    }
    // With movies still on the list, the announcement is left to the callback in loadMovie.
    if (loadingMovies_.empty()) dispatchComplete();
}

// The movie goes on the list before its loader is listened to, because the list is what keeps the
// container, and with it the loader, alive while loading goes on.
void AssetManager::loadMovie(const std::string& name, std::shared_ptr<runtime::DisplayObjectContainer> movie) {
    loadingMovies_.push_back(movie);
    // The listener lives in the loader inside the movie, so it takes the container as a raw
    // pointer; a shared one would make the movie hold itself. The pointer is only compared, to
    // find the list entry, and never dereferenced.
    EmbeddedMovie::whenLoaded(*movie, [this, name, container = movie.get()](const runtime::Loader& loader) {
        // Classes are registered before the list is checked, so a listener of the completion event
        // finds those of the last movie too.
        registerClasses(name, loader);
        std::erase_if(loadingMovies_, [container](const auto& loading) { return loading.get() == container; });
        if (loadingMovies_.empty()) dispatchComplete();
    });
}

void AssetManager::registerClasses(const std::string& movieName, const runtime::Loader& loader) {
    runtime::SymbolTableLister lister;
    // The listener captures the loader and the movie name by reference and belongs to the local
    // lister, so it is good only for a symbol table announced before parse returns.
    lister.on<runtime::SymbolTableEvent>(runtime::SymbolTableLister::PARSE_COMPLETE, [&](runtime::SymbolTableEvent& table) {
        for (const std::string& className : table.names()) {
            addArbitraryAsset(movieName + className, runtime::Value(loader.domain()->getDefinition(className)));
        }
    });
    lister.parse(*loader.bytes());
}

void AssetManager::dispatchComplete() {
    runtime::Event complete(COMPLETE);
    dispatchEvent(complete);
}

}  // namespace zorvi::gameplay
