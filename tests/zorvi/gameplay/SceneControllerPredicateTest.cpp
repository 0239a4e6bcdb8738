/*
 * Checks how predicates combine: parts are tested in order until one fails, and effects run only
 * after every test has passed. The parts made by recorded() write to a log owned by the test, so a
 * case compares the exact sequence of calls as well as the result. Nesting, the
 * default-constructed predicate and a plain callable used as a test are covered too.
 */
#include "zorvi/gameplay/SceneControllerPredicate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvi::gameplay {
namespace {

using Predicate = SceneControllerPredicate;

// A part that records when it is tested and when its effect runs.
Predicate recorded(std::vector<std::string>& log, const std::string& name, bool passes) {
    // Both callables hold the log by reference, so copies of the part inside a combination still
    // write to the test's own log, which must outlive them.
    return Predicate(
        [&log, name, passes] {
            log.push_back("test " + name);
            return passes;
        },
        [&log, name] { log.push_back("effect " + name); });
}

TEST(SceneControllerPredicateTest, CombinedPartsRunTheirEffectsOnlyOnceEveryPartPassed) {
    struct Case {
        const char* what;
        std::vector<bool> parts;
        bool passes;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"all pass: every test, then every effect, in order", {true, true}, true,
         {"test a", "test b", "effect a", "effect b"}},
        {"a later part fails: the earlier part's effect does not run", {true, false}, false, {"test a", "test b"}},
        {"the first part fails: the later part is not tested", {false, true}, false, {"test a"}},
        {"no parts: passes, nothing runs", {}, true, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        std::vector<Predicate> parts;
        // Names run from "a": {true, false} gives a passing part "a" and a failing part "b".
        for (std::size_t i = 0; i < c.parts.size(); ++i) parts.push_back(recorded(log, std::string(1, 'a' + i), c.parts[i]));
        EXPECT_EQ(Predicate::all(parts)(), c.passes) << c.what;
        EXPECT_EQ(log, c.log) << c.what;
    }
}

TEST(SceneControllerPredicateTest, AnEmptyPartPassesAndCombinationsNest) {
    std::vector<std::string> log;
    const Predicate inner = Predicate::all({recorded(log, "a", true), Predicate()});
    const Predicate outer = Predicate::all({inner, recorded(log, "b", false)});
    // Although inner passes by itself, its "effect a" must wait for the outer combination, which
    // "b" fails.
    EXPECT_FALSE(outer());
    EXPECT_EQ(log, (std::vector<std::string>{"test a", "test b"}));

    log.clear();
    EXPECT_TRUE(Predicate::all({inner, recorded(log, "b", true)})());
    EXPECT_EQ(log, (std::vector<std::string>{"test a", "test b", "effect a", "effect b"}));
}

TEST(SceneControllerPredicateTest, ACallableOfTheScriptsOwnIsATestWithoutEffects) {
    int calls = 0;
    // True on the first call only, which shows that each call runs the callable anew.
    const Predicate own = [&calls] { return ++calls == 1; };
    EXPECT_TRUE(own());
    EXPECT_FALSE(own());
    EXPECT_TRUE(Predicate()());
}

}  // namespace
}  // namespace zorvi::gameplay
