/*
 * Builds the tables of factories from which the engine makes each scene's movie and script;
 * position ties them together, so entry 2, counted from 0, belongs to Scene2Pliers in both.
 */
#include "game/Scenes.h"

#include "game/EmbeddedAssets.h"
#include "game/Scene1.h"
#include "game/Scene2.h"
#include "game/Scene2Pliers.h"
#include "game/Scene3.h"
#include "game/Scene3Console.h"
#include "game/Scene3Fridge.h"
#include "game/Scene3Safe.h"
#include "game/Scene4.h"
#include "game/Scene4Board.h"
#include "game/Scene5.h"
#include "game/Scene5Yearbook.h"
#include "game/Scene6.h"
#include "game/Scene7.h"

namespace game {

namespace {

std::vector<zorvi::gameplay::SceneMovieClass> sceneMovieClasses() {
    std::vector<zorvi::gameplay::SceneMovieClass> classes;
    for (const std::string& scene : Scenes::SCENE_NAMES) {
        // The name is captured by value and the movie is made only when the factory is called, not
        // while the table is built.
        classes.emplace_back([scene] { return EmbeddedAssets::instantiateMovie(scene); });
    }
    return classes;
}

template <class Script>
zorvi::gameplay::SceneControllerClass scriptClass() {
    return [] { return std::make_shared<Script>(); };
}

}  // namespace

// In scene order, index for index with SCENE_NAMES.
const std::vector<zorvi::gameplay::SceneControllerClass> Scenes::SCENE_CONTROLLER_CLASSES{
    scriptClass<Scene1>(),
    scriptClass<Scene2>(),
    scriptClass<Scene2Pliers>(),
    scriptClass<Scene3>(),
    scriptClass<Scene3Console>(),
    scriptClass<Scene3Fridge>(),
    scriptClass<Scene3Safe>(),
    scriptClass<Scene4>(),
    scriptClass<Scene4Board>(),
    scriptClass<Scene5>(),
    scriptClass<Scene5Yearbook>(),
    scriptClass<Scene6>(),
    scriptClass<Scene7>(),
};

// This runs during static initialisation; SCENE_NAMES is defined earlier, in the header, so it is
// already filled.
const std::vector<zorvi::gameplay::SceneMovieClass> Scenes::SCENE_SWF_CLASSES = sceneMovieClasses();

}  // namespace game
