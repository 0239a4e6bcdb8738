/*
 * Runs a combination lock whose state is the frames of its wheel pictures. A wheel button steps
 * two pictures, turns the needle to match and then tests the combination; wheelDigits reads the
 * frames back for both the needle and the test, so no separate copy of the digits can drift. A
 * match disables the wheels and enables the unlocked door, whose touch in turn enables the
 * glasses. Placing the safe cracker only reveals the needle, which is kept turned to the wheels
 * even while hidden.
 */
#include "game/Scene3Safe.h"

#include <algorithm>
#include <cstdlib>

#include "game/Audio.h"
#include "game/Items.h"
#include "runtime/display/MovieClip.h"
#include "runtime/time/Tween.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/SceneObject.h"

namespace game {

namespace {

const std::string UP = "up";
const std::string DOWN = "down";
const std::string BIG = "big";
const std::string SMALL = "small";
const std::string SAFE_LOCKED = "safeLocked";
const std::string SAFE_UNLOCKED = "safeUnlocked";
const std::string SAFE_CRACKER = "safeCracker";
const std::string POINTER = "pointer";
const std::string SAFE_OPEN = "safeOpen";
const std::string GLASSES = "glasses";
const std::string NO_GLASSES = "noGlasses";

std::string numbered(const std::string& name, int number) { return name + std::to_string(number); }

// Frames count from 1, so the wrap goes between 1 and the last: with ten frames, up from 10 gives
// 1 and down from 1 gives 10.
void stepFrame(runtime::MovieClip& clip, bool up) {
    const int frame = clip.currentFrame();
    const int last = clip.totalFrames();
    if (up) {
        clip.gotoAndStop(frame == last ? 1 : frame + 1);
    } else {
        clip.gotoAndStop(frame == 1 ? last : frame - 1);
    }
}

}  // namespace

// Starts at the open angle and subtracts for each wheel's distance. For 0, 0, 0, 0 against 1, 4,
// 3, 6 the distances are 1, 4, 3 and 4, together 12, so the angle is 90 - 108 = -18.
double Scene3Safe::needleAngle(const std::array<int, WHEELS>& digits) {
    double angle = NEEDLE_OPEN_ANGLE;
    for (int wheel = 0; wheel < WHEELS; ++wheel) {
        const int digit = digits[wheel];
        const int wanted = SAFE_COMBINATION[wheel];
        // Takes the shorter way round a ten-digit wheel: from 9 to 1 the direct way is 8, the way
        // through 0 is 10 - 9 + 1 = 2, so 2 counts. No wheel is ever more than 5 away, which keeps
        // the needle between -90 and 90.
        const int distance = std::min(std::abs(digit - wanted), 10 - std::max(digit, wanted) + std::min(digit, wanted));
        angle -= NEEDLE_DEGREES_PER_DIGIT * distance;
    }
    return angle;
}

void Scene3Safe::bindHandlers() {
    for (int number = 1; number <= WHEELS; ++number) {
        for (const std::string& button : {numbered(UP, number), numbered(DOWN, number)}) {
            onRelease(button, [this, button] { onWheelButtonTouch(button); });
        }
    }
    onRelease(SAFE_LOCKED, [this] { onSafeLockedTouch(); });
    onRelease(SAFE_UNLOCKED, [this] { onSafeUnlockedTouch(); });
    onRelease(GLASSES, [this] { onGlassesTouch(); });
}

void Scene3Safe::applyStartState() {
    for (int number = 1; number <= WHEELS; ++number) {
        enable(numbered(UP, number));
        enable(numbered(DOWN, number));
    }
    enable(SAFE_LOCKED);
    disable(SAFE_UNLOCKED);
    hideAndDisable(SAFE_CRACKER);
    hideAndDisable(POINTER);
    hideAndDisable(SAFE_OPEN);
    disable(GLASSES);
    hideAndDisable(NO_GLASSES);
    updateSafeCracker();
}

void Scene3Safe::restoreState() {
    const auto pointer = object(POINTER);
    // A running tween would go on writing the rotation and overwrite the angle set below.
    runtime::Tween::killTweensOf(pointer);
    pointer->rotation(needleAngle(wheelDigits()));
}

void Scene3Safe::onWheelButtonTouch(const std::string& button) {
    const bool up = button.starts_with(UP);
    // Reads the one character after the prefix, so "down3" gives 3. This holds for wheel numbers
    // of a single digit.
    const int number = button[up ? UP.size() : DOWN.size()] - '0';
    changeCodeFor(number, up);
    updateSafeCracker();
    play(Audio::SAFE_BUTTON);
    // Reads the frames just stepped, so it has to come after changeCodeFor.
    if (checkForRightCombination()) safeCracked();
}

void Scene3Safe::onSafeLockedTouch() {
    // Without the safe cracker selected, a touch on the locked door changes nothing.
    if (!inventory()->isSelectedItem(Items::ITEM_SAFE_CRACKER)) return;
    inventory()->removeSelectedItem();
    object(SAFE_CRACKER)->visible(true);
    object(POINTER)->visible(true);
    disable(SAFE_LOCKED);
    play(Audio::SAFE_CRACKER_PLACE);
}

void Scene3Safe::onSafeUnlockedTouch() {
    // The wheels' pictures are hidden before the open door is shown, so the digits do not stay on
    // screen with it.
    for (int number = 1; number <= WHEELS; ++number) {
        object(numbered(BIG, number))->visible(false);
        object(numbered(SMALL, number))->visible(false);
    }
    object(SAFE_OPEN)->visible(true);
    enable(GLASSES);
    disable(SAFE_UNLOCKED);
    play(Audio::SAFE_OPEN);
}

void Scene3Safe::onGlassesTouch() {
    inventory()->addItem(Items::ITEM_GLASSES);
    showEverywhere(NO_GLASSES);
    disable(GLASSES);
}

void Scene3Safe::changeCodeFor(int number, bool up) {
    stepFrame(clip(numbered(BIG, number)), up);
    stepFrame(clip(numbered(SMALL, number)), up);
}

void Scene3Safe::updateSafeCracker() {
    const auto pointer = object(POINTER);
    // Quick touches can arrive before the last turn ends; the old tween is stopped so that two do
    // not pull the needle to different angles.
    runtime::Tween::killTweensOf(pointer);
    // The tween works on the model: the picture follows the attribute, and a save holds the angle reached.
    // It belongs to the pointer and ends silently once the pointer is gone, so the plain pointer is safe.
    zorvi::model::SceneObject* needle = pointer.get();
    runtime::Tween::toAccessors(
        pointer, NEEDLE_TURN_SECONDS,
        {{zorvi::model::SceneObject::ATTRIBUTE_ROTATION, [needle] { return needle->rotation(); },
          [needle](double angle) { needle->rotation(angle); }, needleAngle(wheelDigits())}});
}

// Matches with the big pictures on frames 2, 5, 4 and 7, which read as 1, 4, 3, 6.
bool Scene3Safe::checkForRightCombination() const { return wheelDigits() == SAFE_COMBINATION; }

void Scene3Safe::safeCracked() {
    for (int number = 1; number <= WHEELS; ++number) {
        disable(numbered(UP, number));
        disable(numbered(DOWN, number));
    }
    enable(SAFE_UNLOCKED);
    // The combination can be found before the safe cracker is placed, so the locked door is
    // switched off here too.
    disable(SAFE_LOCKED);
    play(Audio::SAFE_UNLOCK);
}

std::array<int, Scene3Safe::WHEELS> Scene3Safe::wheelDigits() const {
    std::array<int, WHEELS> digits{};
    for (int number = 1; number <= WHEELS; ++number) {
        // Wheel names count from 1 and the array from 0, so wheel 1 fills digits[0]; frame 1 reads
        // as digit 0.
        digits[number - 1] = clip(numbered(BIG, number)).currentFrame() - 1;
    }
    return digits;
}

}  // namespace game
