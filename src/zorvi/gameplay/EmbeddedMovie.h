// An embedded movie's instance as the catalogue and the scene import meet it: a container whose first
// child is a loader that is already loading the movie.
#pragma once

#include <functional>

namespace runtime {
class DisplayObjectContainer;
class Loader;
}  // namespace runtime

namespace zorvi::gameplay {

class EmbeddedMovie {
public:
    using Loaded = std::function<void(const runtime::Loader& loader)>;

    // Calls loaded with the movie's loader once the loader has completed. The listener lives in the
    // loader, so whatever loaded refers to must outlive the movie or not be held by it. A StateError when
    // the container holds no loader.
    static void whenLoaded(const runtime::DisplayObjectContainer& movie, Loaded loaded);
};

}  // namespace zorvi::gameplay
