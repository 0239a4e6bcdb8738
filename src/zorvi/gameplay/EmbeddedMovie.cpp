/*
 * Finds the loader in a movie's container and passes it to a callback on completion.
 */
#include "zorvi/gameplay/EmbeddedMovie.h"

#include "runtime/core/Errors.h"
#include "runtime/movie/Loader.h"

namespace zorvi::gameplay {

void EmbeddedMovie::whenLoaded(const runtime::DisplayObjectContainer& movie, Loaded loaded) {
    auto loader = movie.numChildren() > 0 ? std::dynamic_pointer_cast<runtime::Loader>(movie.getChildAt(0)) : nullptr;
    if (!loader) throw runtime::StateError("An embedded movie holds no loader.");
    // The listener refers to the loader by plain reference, as it lives inside it; a shared
    // pointer would make the loader own itself.
    loader->addEventListener(runtime::Loader::COMPLETE,
                             [&loader = *loader, loaded = std::move(loaded)](runtime::Event&) { loaded(loader); });
}

}  // namespace zorvi::gameplay
