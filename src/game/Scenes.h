// The game's scenes: one constant per scene name, and the scene tables, index for index in scene order.
//
// Every scene bears the name of its movie (a member of EmbeddedAssets) and of its script class.
#pragma once

#include <string>
#include <vector>

#include "zorvi/gameplay/GameSettings.h"

namespace game {

class Scenes {
public:
    static inline const std::string SCENE_1 = "Scene1";
    static inline const std::string SCENE_2 = "Scene2";
    static inline const std::string SCENE_2_PLIERS = "Scene2Pliers";
    static inline const std::string SCENE_3 = "Scene3";
    static inline const std::string SCENE_3_CONSOLE = "Scene3Console";
    static inline const std::string SCENE_3_FRIDGE = "Scene3Fridge";
    static inline const std::string SCENE_3_SAFE = "Scene3Safe";
    static inline const std::string SCENE_4 = "Scene4";
    static inline const std::string SCENE_4_BOARD = "Scene4Board";
    static inline const std::string SCENE_5 = "Scene5";
    static inline const std::string SCENE_5_YEARBOOK = "Scene5Yearbook";
    static inline const std::string SCENE_6 = "Scene6";
    static inline const std::string SCENE_7 = "Scene7";

    // Where a new game starts: the cell.
    static inline const std::string FIRST_SCENE = SCENE_1;

    static inline const std::vector<std::string> SCENE_NAMES{
        SCENE_1, SCENE_2,       SCENE_2_PLIERS, SCENE_3,          SCENE_3_CONSOLE, SCENE_3_FRIDGE, SCENE_3_SAFE,
        SCENE_4, SCENE_4_BOARD, SCENE_5,        SCENE_5_YEARBOOK, SCENE_6,         SCENE_7,
    };
    // Each makes a new instance of the scene's script.
    static const std::vector<zorvi::gameplay::SceneControllerClass> SCENE_CONTROLLER_CLASSES;
    // Each makes a new instance of the scene's movie, its loader already loading.
    static const std::vector<zorvi::gameplay::SceneMovieClass> SCENE_SWF_CLASSES;
};

}  // namespace game
