/*
 * Exercises tweens on a fake target and on plain accessors under a virtual clock. A tween is
 * updated on the frame ticks, every 33.3 ms, and once more at its exact end, where it sets the end
 * values and calls onComplete. Most tests start tweens, advance to a chosen moment and compare the
 * property together with the counters that counted() hooks up. The others cover what ends a tween
 * early: a kill, an overwrite or the loss of its target.
 */
#include "runtime/time/Tween.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/time/VirtualTime.h"

namespace runtime {
namespace {

// A target with a few numeric properties, as a display object offers them.
class FakeSprite : public TweenTarget {
public:
    // The transparent comparison lets find() take a string_view without building a string.
    std::map<std::string, double, std::less<>> values{{"x", 0}, {"y", 0}, {"alpha", 1}, {"scale", 1}};

    double tweenProperty(std::string_view name) const override {
        auto it = values.find(name);
        if (it == values.end()) throw ArgumentError("FakeSprite has no property " + std::string(name) + ".");
        return it->second;
    }
    void setTweenProperty(std::string_view name, double value) override {
        auto it = values.find(name);
        // An unknown name throws instead of adding an entry, so a misspelt property cannot pass
        // unnoticed.
        if (it == values.end()) throw ArgumentError("FakeSprite has no property " + std::string(name) + ".");
        it->second = value;
    }
    double operator[](const std::string& name) const { return values.at(name); }
};

class TweenTest : public ::testing::Test {
protected:
    VirtualTime time;
    // Tweens do not keep their target alive, so the fixture holds the owning pointer.
    std::shared_ptr<FakeSprite> sprite = std::make_shared<FakeSprite>();
    int completions = 0;
    int updates = 0;

    // Takes the options by value and replaces both callbacks, so an onComplete or onUpdate passed
    // in is lost; a test that needs its own sets the options directly.
    TweenOptions counted(TweenOptions options = {}) {
        options.onComplete = [this] { ++completions; };
        options.onUpdate = [this] { ++updates; };
        return options;
    }
};

TEST_F(TweenTest, ATweenEndsExactlyAtItsDurationAndCompletesOnce) {
    Tween::to(sprite, 0.25, {{"x", 100}, {"alpha", 0}}, counted({.ease = Ease::linear}));
    time.advance(249.9);
    EXPECT_EQ(completions, 0);
    // The last frame tick before the end, at 233.3 ms, moved x linearly.
    EXPECT_DOUBLE_EQ((*sprite)["x"], 100 * (7 * 1000.0 / 30) / 250);
    EXPECT_LT((*sprite)["x"], 100);

    // The eighth frame tick would come only at 266.7 ms, so the end has a moment of its own. The
    // values are compared exactly because they are set to the end values, not worked out from the
    // curve.
    time.advance(0.1);
    EXPECT_EQ(time.now(), 250);
    EXPECT_EQ((*sprite)["x"], 100);
    EXPECT_EQ((*sprite)["alpha"], 0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 8);  // seven frame ticks and the end

    time.advance(1000);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 8);
    EXPECT_EQ((*sprite)["x"], 100);
}

TEST_F(TweenTest, StepsFollowTheEasingCurveAndTheDefaultIsQuadraticOut) {
    struct Case {
        std::optional<Ease::Function> ease;
        Ease::Function expectedCurve;
    };
    const Case cases[] = {
        {std::nullopt, Ease::quadraticOut},
        {Ease::exponentialIn, Ease::exponentialIn},
        {Ease::cubicInOut, Ease::cubicInOut},
    };
    for (const auto& c : cases) {
        sprite->values["x"] = 0;
        TweenOptions options;
        // Left untouched for the first case, so that the default of TweenOptions is what gets
        // tested.
        if (c.ease) options.ease = *c.ease;
        std::vector<double> seen;
        options.onUpdate = [&] { seen.push_back((*sprite)["x"]); };
        Tween::to(sprite, 1, {{"x", 300}}, options);
        const double origin = time.now();
        time.advance(1000);
        // Each round starts on a multiple of 1000 ms, in step with the frame ticks. The thirtieth
        // tick and the end fall together and give one update, not two.
        ASSERT_EQ(seen.size(), 30u);
        // The last update is left out here and compared exactly below; index 0 is the first tick,
        // at progress 1/30.
        for (std::size_t frame = 0; frame + 1 < seen.size(); ++frame) {
            const double progress = (frame + 1) / 30.0;
            EXPECT_NEAR(seen[frame], 300 * c.expectedCurve(progress), 1e-9) << "frame " << frame;
        }
        EXPECT_EQ(seen.back(), 300);
        EXPECT_EQ(time.now(), origin + 1000);
    }
}

TEST_F(TweenTest, ADelayedTweenReadsItsStartValuesWhenItBegins) {
    Tween::to(sprite, 0.25, {{"x", 100}}, counted({.delay = 0.1, .ease = Ease::linear}));
    time.advance(50);
    sprite->values["x"] = 50;  // moved by someone else before the tween begins
    time.advance(49.9);
    EXPECT_EQ(updates, 0);
    // The clock is now at 225 ms. With the start value read at 100 ms, x runs from 50 to 100 and
    // stands at 70 after 100 of 250 ms; read at creation it would be 40. The end is due at 350 ms.
    time.advance(125.1);
    EXPECT_NEAR((*sprite)["x"], 50 + 50 * 0.4, 1e-9);  // the frame tick at 200 ms, 100 ms into the tween
    time.advance(124.9);
    EXPECT_EQ(completions, 0);
    time.advance(0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ((*sprite)["x"], 100);
}

TEST_F(TweenTest, KillTweensOfStopsThemWhereTheyAreWithoutCompletion) {
    auto other = std::make_shared<FakeSprite>();
    int otherCompletions = 0;
    Tween::to(sprite, 0.5, {{"x", 100}}, counted());
    // Still waiting when the kill comes at 100 ms, so the kill has to find tweens that have not
    // begun as well as running ones.
    Tween::to(sprite, 0.5, {{"y", 100}}, counted({.delay = 0.2}));
    Tween::to(other, 0.5, {{"x", 100}}, {.onComplete = [&] { ++otherCompletions; }});
    time.advance(100);
    const double stoppedAt = (*sprite)["x"];
    EXPECT_GT(stoppedAt, 0);

    Tween::killTweensOf(sprite);
    time.advance(1000);
    EXPECT_EQ((*sprite)["x"], stoppedAt);
    EXPECT_EQ((*sprite)["y"], 0);  // the delayed one never began
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(otherCompletions, 1);
    EXPECT_EQ((*other)["x"], 100);
}

TEST_F(TweenTest, KillTweensOfFindsTheTargetThroughAnyOfItsPointerTypes) {
    Tween::to(sprite, 0.5, {{"x", 100}}, counted());
    // The pointer has lost its type but still shares ownership of the sprite, so the search has to
    // go by the object and not by the type it was passed as.
    std::shared_ptr<const void> sameObject = sprite;
    Tween::killTweensOf(sameObject);
    time.advance(1000);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ((*sprite)["x"], 0);
}

TEST_F(TweenTest, AccessorTweensBelongToTheirOwner) {
    struct Model {
        double rotation = 0;
        int sets = 0;
    };
    auto model = std::make_shared<Model>();
    // The accessors hold a raw pointer, as a shared one would keep the model alive from within its
    // own tween. The owner is passed separately to toAccessors(), and killTweensOf() finds the
    // tween by it.
    auto property = [&](double end) {
        return TweenProperty{"rotation", [m = model.get()] { return m->rotation; },
                               [m = model.get()](double value) {
                                   m->rotation = value;
                                   ++m->sets;
                               },
                               end};
    };
    Tween::toAccessors(model, 0.3, {property(90)}, counted());
    time.advance(300);
    EXPECT_EQ(model->rotation, 90);
    EXPECT_EQ(completions, 1);

    // A needle turned again quickly: the running tween is stopped, the new one starts where it is.
    Tween::toAccessors(model, 0.3, {property(180)}, counted());
    time.advance(100);
    Tween::killTweensOf(model);
    // A third of the way from 90 to 180 the default curve has covered 5/9, so this is about 140.
    // The last tween starts there, and the killed one adds no completion, which leaves two in all.
    const double reached = model->rotation;
    Tween::toAccessors(model, 0.3, {property(0)}, counted());
    time.advance(300);
    EXPECT_GT(reached, 90);
    EXPECT_EQ(model->rotation, 0);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
    // A running tween needs no holder; the weak pointer only observes when it is let go.
    std::weak_ptr<Tween> watched = Tween::to(sprite, 0.5, {{"x", 100}}, counted());
    Tween::to(sprite, 0.5, {{"y", 100}}, counted({.delay = 0.2}));
    time.advance(100);
    const int updatesBefore = updates;
    // This drops the only owner. Both the running tween and the delayed one must end without
    // touching the sprite or calling back.
    sprite.reset();
    time.advance(1000);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(watched.expired());
}

TEST_F(TweenTest, TweensOfOnePropertyRunSideBySideUnlessAskedToOverwrite) {
    struct Case {
        bool overwrite;
        int firstCompletions;
    };
    for (const auto& c : {Case{false, 1}, Case{true, 0}}) {
        auto target = std::make_shared<FakeSprite>();
        int first = 0;
        int second = 0;
        Tween::to(target, 0.2, {{"scale", 0.2}}, {.onComplete = [&] { ++first; }});
        time.advance(100);
        // The first tween is halfway when this one starts. Side by side, the first ends at 200 ms
        // and the second at 300, so the second writes last and 1.2 stands. With overwrite the
        // first is stopped here and never completes.
        Tween::to(target, 0.2, {{"scale", 1.2}}, {.onComplete = [&] { ++second; }, .overwrite = c.overwrite});
        time.advance(400);
        EXPECT_EQ(first, c.firstCompletions) << c.overwrite;
        EXPECT_EQ(second, 1) << c.overwrite;
        EXPECT_EQ((*target)["scale"], 1.2) << c.overwrite;
    }
}

TEST_F(TweenTest, OverwriteLeavesTweensOfOtherPropertiesAlone) {
    Tween::to(sprite, 0.2, {{"x", 10}}, counted());
    // Overwriting goes by target and property together, so the tween of x runs on to its
    // completion.
    Tween::to(sprite, 0.2, {{"y", 10}}, {.overwrite = true});
    time.advance(200);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ((*sprite)["x"], 10);
}

TEST_F(TweenTest, ACompletionMayChainTheNextTweenOfTheSameProperty) {
    // The inventory's add pop: up to 1.2, then back to 1.
    int popped = 0;
    Tween::to(sprite, 0.2, {{"scale", 1.2}}, {.onComplete = [&] {
        // Begun inside the completion of the first tween, when scale already stands at 1.2, so it
        // starts from there and ends at 400 ms.
        Tween::to(sprite, 0.2, {{"scale", 1}}, {.onComplete = [&] { ++popped; }});
    }});
    time.advance(200);
    EXPECT_EQ((*sprite)["scale"], 1.2);
    time.advance(200);
    EXPECT_EQ((*sprite)["scale"], 1);
    EXPECT_EQ(popped, 1);
}

TEST_F(TweenTest, AZeroDurationEndsOnceTheCurrentEventIsHandled) {
    Tween::to(sprite, 0, {{"alpha", 0}}, counted());
    // The end never comes from within to() itself, so a caller can finish its own work first.
    // settle() then runs it without moving the clock.
    EXPECT_EQ(completions, 0);
    time.settle();
    EXPECT_EQ((*sprite)["alpha"], 0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(time.now(), 0);
}

TEST_F(TweenTest, ATweenKilledFromItsOwnUpdateDoesNotComplete) {
    // Declared ahead of the assignment because the callback refers to it; the first update comes
    // only once the clock advances, when it is set.
    TweenPtr tween;
    tween = Tween::to(sprite, 0.5, {{"x", 100}}, {.onUpdate = [&] {
                                                    ++updates;
                                                    if (updates == 2) tween->kill();
                                                },
                                                .onComplete = [&] { ++completions; }});
    time.advance(1000);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween->active());
}

TEST_F(TweenTest, MisuseIsRefusedWhenTheTweenIsMade) {
    EXPECT_THROW(Tween::to(sprite, 1, {{"colour", 1}}), ArgumentError);
    EXPECT_THROW(Tween::to(nullptr, 1, {{"x", 1}}), ArgumentError);
    EXPECT_THROW(Tween::toAccessors(sprite, 1, {TweenProperty{"x", nullptr, [](double) {}, 1}}), ArgumentError);
    EXPECT_THROW(Tween::to(sprite, 1, {{"x", 1}}, {.ease = nullptr}), ArgumentError);
    // Time passes to show that the refused calls left nothing running: x would have reached 1 by
    // now.
    time.advance(2000);
    EXPECT_EQ((*sprite)["x"], 0);
}

}  // namespace
}  // namespace runtime
