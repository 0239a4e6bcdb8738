/*
 * Keeps the test apart from the effects, so that a combined guard can finish its tests before an
 * effect runs; the call operator joins the two again.
 */
#include "zorvi/gameplay/SceneControllerPredicate.h"

namespace zorvi::gameplay {

SceneControllerPredicate::SceneControllerPredicate(Test test, Effect onPassed) : test_(std::move(test)) {
    if (onPassed) effects_.push_back(std::move(onPassed));
}

SceneControllerPredicate SceneControllerPredicate::all(std::vector<SceneControllerPredicate> parts) {
    SceneControllerPredicate combined;
    // The closure holds its own copy of the parts, since it outlives this call. Without parts the
    // loop falls through and the guard passes.
    combined.test_ = [parts]() {
        for (const SceneControllerPredicate& part : parts) {
            if (!part.test()) return false;
        }
        return true;
    };
    for (const SceneControllerPredicate& part : parts) {
        combined.effects_.insert(combined.effects_.end(), part.effects_.begin(), part.effects_.end());
    }
    return combined;
}

bool SceneControllerPredicate::operator()() const {
    if (!test()) return false;
    runEffects();
    return true;
}

bool SceneControllerPredicate::test() const { return !test_ || test_(); }

void SceneControllerPredicate::runEffects() const {
    for (const Effect& effect : effects_) effect();
}

}  // namespace zorvi::gameplay
