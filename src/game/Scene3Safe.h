// The wall safe behind the painting: four digit wheels turned by up and down buttons, the safe cracker's
// needle that swings towards 90 degrees as the wheels near the combination, the door that unlocks and
// opens, and the spy glasses inside.
//
// Wheel n is drawn by the objects "big" + n and "small" + n; its digit is the big picture's frame less 1.
// Everything that must survive a save lives in the scene's attributes: the wheels' frames, the needle's
// rotation, what is shown and what takes touches.
#pragma once

#include <array>
#include <string>

#include "game/SceneScript.h"

namespace game {

class Scene3Safe : public SceneScript {
public:
    static constexpr int WHEELS = 4;
    // The digit each wheel must show, wheel 1 first.
    static constexpr std::array<int, WHEELS> SAFE_COMBINATION{1, 4, 3, 6};
    // The needle's angle with every wheel on its digit; each digit off on one wheel takes 9 degrees away.
    static constexpr double NEEDLE_OPEN_ANGLE = 90;
    static constexpr double NEEDLE_DEGREES_PER_DIGIT = 9;
    static constexpr double NEEDLE_TURN_SECONDS = 0.3;

    // The needle's angle for wheels showing these digits.
    static double needleAngle(const std::array<int, WHEELS>& digits);

    std::string className() const override { return "Scene3Safe"; }

private:
    void bindHandlers() override;
    void applyStartState() override;
    // A save taken while the needle turns holds an angle in between: show the wheels' true reading.
    void restoreState() override;

    void onWheelButtonTouch(const std::string& button);
    void onSafeLockedTouch();
    void onSafeUnlockedTouch();
    void onGlassesTouch();

    // Steps wheel n's big and small pictures one frame up or down, each wrapping round its own frames.
    void changeCodeFor(int number, bool up);
    // Turns the needle, from wherever it is, to the angle of the wheels as they stand.
    void updateSafeCracker();
    bool checkForRightCombination() const;
    void safeCracked();
    std::array<int, WHEELS> wheelDigits() const;
};

}  // namespace game
