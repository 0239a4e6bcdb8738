// The scene import of a new game: turns scene movies, one after another, into scenes with their hot
// spots and scene objects, and announces "complete" after the last.
//
// Each child of a movie's root, back to front, becomes a hot spot (class exactly "HotSpot": its
// unrotated size, turned by its rotation) or a scene object (any other class: its extent as placed,
// rotation included, and the asset key scene name + class name); childrenOrder lists both in that order.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Tavik/ManagedObjectContext.h"
#include "runtime/core/EventDispatcher.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/model/Scene.h"

namespace runtime {
class DisplayObject;
class Loader;
}  // namespace runtime

namespace zorvi::gameplay {

class SceneParser : public runtime::EventDispatcher {
public:
    // Sent, without payload, once the last scene movie has been read.
    static inline const std::string COMPLETE = "complete";

    // One movie class per scene name, index for index; the parser takes both lists as its own and works
    // through them from the front. An ArgumentError for no movies or for lists of different lengths.
    SceneParser(std::vector<SceneMovieClass> sceneSwfClasses, std::vector<std::string> sceneNames,
                Tavik::ManagedObjectContextPtr context);

    // Loads the next scene movie and reads it; the one after it follows once it has been read. Subscribe
    // to "complete" first, and call this once.
    void parse();

    // The scenes read so far, in the order of the lists; each reads loaded false.
    const std::vector<model::ScenePtr>& scenes() const { return scenes_; }

    std::string className() const override { return "SceneParser"; }

private:
    void read(Tavik::ManagedObjectContext& context, const std::string& sceneName, const runtime::Loader& loader);
    void readHotSpot(Tavik::ManagedObjectContext& context, model::Scene& scene, runtime::DisplayObject& child);
    void readSceneObject(Tavik::ManagedObjectContext& context, model::Scene& scene, const std::string& sceneName,
                         runtime::DisplayObject& child);

    std::deque<SceneMovieClass> sceneSwfClasses_;
    std::deque<std::string> sceneNames_;
    // Not owned: the game that imports owns the parser, and the context owns the game. Once the context is
    // gone, nobody takes the scenes, and the import stops.
    std::weak_ptr<Tavik::ManagedObjectContext> context_;
    std::vector<model::ScenePtr> scenes_;
    // The movie being loaded; it holds the loader, and the loader the listener that refers to the parser.
    std::shared_ptr<runtime::DisplayObjectContainer> loadingMovie_;
};

using SceneParserPtr = std::shared_ptr<SceneParser>;

}  // namespace zorvi::gameplay
