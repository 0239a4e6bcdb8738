// A guard of a scene script's action: a test, and what to do once the whole guard has passed (a consumed
// or deselected item). Combining guards runs their tests in order, stopping at the first failure, and only
// then, when all passed, their effects: so a guard that fails late consumes nothing that an earlier one
// named.
//
// Calling it tests and, when it passed, runs the effects; it gives whether it passed. An empty guard (an
// absent predicate) passes and does nothing.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace zorvi::gameplay {

class SceneControllerPredicate {
public:
    using Test = std::function<bool()>;
    using Effect = std::function<void()>;

    SceneControllerPredicate() = default;
    // Any callable giving a Boolean: a test without effects (a script's own predicate).
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, SceneControllerPredicate> &&
                 std::convertible_to<std::invoke_result_t<F&>, bool>)
    SceneControllerPredicate(F&& test) : test_(std::forward<F>(test)) {}
    SceneControllerPredicate(Test test, Effect onPassed);

    // All parts, tested in order until one fails; the effects of all of them once all passed.
    static SceneControllerPredicate all(std::vector<SceneControllerPredicate> parts);

    bool operator()() const;
    // The test alone, without the effects.
    bool test() const;
    void runEffects() const;

private:
    Test test_;
    std::vector<Effect> effects_;
};

}  // namespace zorvi::gameplay
