// The personnel room, barred by a drawbridge until the loaded pen shoots it down: then the lamp button
// (the hub's lamp 1), the mirror that the wrapped fist breaks for a shard, and four lockers, of which
// locker 2 holds the cloth and locker 4 the yearbook.
#pragma once

#include <string>

#include "game/SceneScript.h"

namespace game {

class Scene5 : public SceneScript {
public:
    static constexpr int LOCKERS = 4;

    std::string className() const override { return "Scene5"; }

private:
    void bindHandlers() override;
    void applyStartState() override;

    void onDialogClose(const std::string& line);
    // One handler for the four lockers: the number is the last character of the hot spot's name.
    void onLockerTouch(const std::string& locker);
    void onClothTouch();
    void onMirrorTouch();
    void onButtonTouch();
    void onYearbookTouch();
};

}  // namespace game
