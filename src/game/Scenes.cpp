#include "game/Scenes.h"

#include "game/EmbeddedAssets.h"

namespace game {

namespace {

std::vector<zorvi::gameplay::SceneMovieClass> sceneMovieClasses() {
    std::vector<zorvi::gameplay::SceneMovieClass> classes;
    for (const std::string& scene : Scenes::SCENE_NAMES) {
        classes.emplace_back([scene] { return EmbeddedAssets::instantiateMovie(scene); });
    }
    return classes;
}

}  // namespace

const std::vector<zorvi::gameplay::SceneMovieClass> Scenes::SCENE_SWF_CLASSES = sceneMovieClasses();

}  // namespace game
