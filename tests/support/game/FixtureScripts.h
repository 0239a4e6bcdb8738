// The scripts of the fixture game's three scenes, written with the scene-script vocabulary as the game's
// own scripts are: the hall's pen is taken, its drawer zoomed into and its door leads to the study; the
// drawer's bullets are taken; the study's safe opens to the loaded pen and its exit leads back.
#pragma once

#include "zorvi/gameplay/SceneController.h"

namespace zorvi::fixture {

class HallScript : public gameplay::SceneController {
public:
    HallScript();
};

class DrawerScript : public gameplay::SceneController {
public:
    DrawerScript();
};

class StudyScript : public gameplay::SceneController {
public:
    // The safe's frame once it is open.
    static constexpr int SAFE_OPEN_FRAME = 2;

    StudyScript();
};

}  // namespace zorvi::fixture
