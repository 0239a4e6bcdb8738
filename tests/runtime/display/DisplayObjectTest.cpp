/*
 * Checks what display objects share: names, transforms, bounds, size, properties reached by name,
 * and event dispatch through the tree. The geometry tests build small nested sprites and compare
 * against positions worked out by hand. The dispatch tests share a fixture with a chain of three
 * sprites and a list where listeners note their label and the phase. Together they fix both the
 * order in which transforms apply and the order in which listeners are called.
 */
#include "runtime/display/DisplayObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace runtime {
namespace {

// The shape starts at the sprite's own origin, so rotation turns it about its top left corner.
SpritePtr box(double width, double height) {
    auto sprite = std::make_shared<Sprite>();
    sprite->graphics().beginFill(0xFF0000);
    sprite->graphics().drawRect(0, 0, width, height);
    sprite->graphics().endFill();
    return sprite;
}

// Rotations go through sines and cosines, which leave tiny rounding errors, so exact comparison
// would fail.
void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(DisplayObjectTest, UnnamedObjectsAreNumberedInstancesFromOneCounter) {
    auto first = std::make_shared<Shape>();
    auto second = std::make_shared<Sprite>();
    // Stops the test here if the prefix is different, since the number is cut out after its eight
    // letters.
    ASSERT_EQ(first->name().rfind("instance", 0), 0u);
    int firstNumber = std::stoi(first->name().substr(8));
    // The two objects are of different types, which shows that the counter is shared between them.
    EXPECT_EQ(second->name(), "instance" + std::to_string(firstNumber + 1));
}

TEST(DisplayObjectTest, CoordinatesConvertThroughNestedScaleRotationAndTranslation) {
    auto outer = std::make_shared<Sprite>();
    auto inner = outer->addChild(std::make_shared<Sprite>());
    outer->setX(100);
    outer->setY(50);
    outer->setScaleX(2);
    outer->setScaleY(2);
    inner->setX(10);
    inner->setRotation(90);

    struct Case {
        Point local;
        Point global;
    };
    // For (5, 0): the turn by 90 gives (0, 5), the inner offset (10, 5), the scale (20, 10), and
    // the outer offset (120, 60). Each case is also run backwards.
    for (const Case& c : {Case{{0, 0}, {120, 50}}, Case{{5, 0}, {120, 60}}, Case{{0, 5}, {110, 50}}}) {
        expectNear(inner->localToGlobal(c.local), c.global);
        expectNear(inner->globalToLocal(c.global), c.local);
    }
}

TEST(DisplayObjectTest, MovingAContainerMovesTheCachedTransformsBelowIt) {
    auto outer = std::make_shared<Sprite>();
    auto middle = outer->addChild(std::make_shared<Sprite>());
    auto inner = middle->addChild(std::make_shared<Sprite>());
    // Each reading fills the cached transforms, so the next change has something outdated to
    // replace. Without it a failure to invalidate would go unnoticed.
    expectNear(inner->localToGlobal({1, 1}), {1, 1});
    outer->setX(10);
    expectNear(inner->localToGlobal({1, 1}), {11, 1});
    middle->setScaleY(3);
    expectNear(inner->localToGlobal({1, 1}), {11, 3});
    // Moving to another container changes the chain too.
    auto other = std::make_shared<Sprite>();
    other->setY(100);
    other->addChild(inner);
    // The offset of 10 and the scale of 3 belonged to the old chain and are gone; only the new
    // container's 100 remains.
    expectNear(inner->localToGlobal({1, 1}), {1, 101});
}

TEST(DisplayObjectTest, BoundsFollowRotationAndTheTargetSpace) {
    auto parent = std::make_shared<Sprite>();
    auto child = parent->addChild(box(40, 20));
    child->setX(10);
    child->setY(5);
    EXPECT_EQ(child->getBounds(parent.get()), (Rectangle{10, 5, 40, 20}));
    EXPECT_EQ(child->getBounds(child.get()), (Rectangle{0, 0, 40, 20}));
    child->setRotation(90);
    // A quarter turn about the corner sends the 40 by 20 box to x from -20 to 0 and y from 0 to
    // 40. Adding the position (10, 5) gives x from -10 and y from 5.
    Rectangle turned = child->getBounds(parent.get());
    EXPECT_NEAR(turned.x, -10, 1e-9);
    EXPECT_NEAR(turned.y, 5, 1e-9);
    EXPECT_NEAR(turned.width, 20, 1e-9);
    EXPECT_NEAR(turned.height, 40, 1e-9);
    EXPECT_NEAR(child->width(), 20, 1e-9);
    EXPECT_NEAR(child->height(), 40, 1e-9);
    // The parent's bounds hold its children.
    EXPECT_NEAR(parent->width(), 20, 1e-9);
}

TEST(DisplayObjectTest, SettingWidthAndHeightScales) {
    auto sprite = box(40, 20);
    sprite->setWidth(80);
    sprite->setHeight(10);
    // The box is 40 by 20, so 80 / 40 gives 2 and 10 / 20 gives 0.5.
    EXPECT_DOUBLE_EQ(sprite->scaleX(), 2);
    EXPECT_DOUBLE_EQ(sprite->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(sprite->width(), 80);

    // Turned a quarter, the shown height is the local width.
    auto turned = box(40, 20);
    turned->setRotation(90);
    turned->setHeight(80);
    EXPECT_NEAR(turned->height(), 80, 1e-9);
    // The 40 wide side now stands upright, so a height of 80 needs the horizontal scale 2. In the
    // same way the width of 10 below comes from the 20 side at half scale.
    EXPECT_NEAR(turned->scaleX(), 2, 1e-9);
    turned->setWidth(10);
    EXPECT_NEAR(turned->width(), 10, 1e-9);
    EXPECT_NEAR(turned->scaleY(), 0.5, 1e-9);

    // At an odd angle the size still comes out as asked.
    auto tilted = box(40, 20);
    tilted->setRotation(30);
    tilted->setWidth(100);
    // At 30 degrees both sides add to the shown width, 40 cos 30 + 20 sin 30 or about 44.6
    // unscaled, so dividing by one side alone would miss the target.
    EXPECT_NEAR(tilted->width(), 100, 1e-9);

    // An empty object has no size to scale.
    auto empty = std::make_shared<Sprite>();
    empty->setWidth(50);
    // No scale can turn a width of 0 into 50, so the scale is left as it was instead of dividing
    // by zero.
    EXPECT_EQ(empty->scaleX(), 1);
}

TEST(DisplayObjectTest, TweenPropertiesAreReachableByNameAndUnknownNamesAreRefused) {
    auto sprite = box(10, 10);
    for (std::string name : {"x", "y", "scaleX", "scaleY", "rotation", "alpha"}) {
        sprite->setTweenProperty(name, 0.5);
        EXPECT_DOUBLE_EQ(sprite->tweenProperty(name), 0.5) << name;
    }
    // The loop left 0.5 in every property. The scale and rotation are put back first, so that a
    // width of 30 on a 10 wide box must give exactly 3.
    sprite->setTweenProperty("scaleX", 1);
    sprite->setTweenProperty("rotation", 0);
    sprite->setTweenProperty("width", 30);
    EXPECT_DOUBLE_EQ(sprite->tweenProperty("width"), 30);
    EXPECT_DOUBLE_EQ(sprite->scaleX(), 3);
    EXPECT_THROW(sprite->tweenProperty("colour"), ArgumentError);
    EXPECT_THROW(sprite->setTweenProperty("z", 1), ArgumentError);
}

TEST(DisplayObjectTest, PropertiesAreReachableByNameWithTheirKinds) {
    auto clip = std::make_shared<MovieClip>();
    struct Case {
        const char* name;
        Value written;
        Value read;
    };
    // Written values are converted to the property's own kind: the text "0.25" reads back as a
    // number and 0 as false.
    for (const Case& c : {Case{"name", "door", "door"}, Case{"x", 12, 12.0}, Case{"alpha", "0.25", 0.25},
                          Case{"visible", false, false}, Case{"mouseEnabled", 0, false}, Case{"rotation", 90, 90.0}}) {
        ASSERT_TRUE(clip->hasProperty(c.name)) << c.name;
        clip->setProperty(c.name, c.written);
        EXPECT_EQ(clip->property(c.name), c.read) << c.name;
    }
    EXPECT_FALSE(clip->mouseEnabled());
    EXPECT_TRUE(clip->hasProperty("currentFrame"));
    EXPECT_EQ(clip->property("currentFrame"), Value(1));
    // A property can exist and still be read-only. Writing it raises the same kind of error as
    // reading a name that does not exist.
    EXPECT_THROW(clip->setProperty("currentFrame", 2), ReferenceError);
    EXPECT_FALSE(clip->hasProperty("asset"));
    EXPECT_THROW(clip->property("asset"), ReferenceError);
    EXPECT_FALSE(std::make_shared<Shape>()->hasProperty("mouseEnabled"));
}

TEST(DisplayObjectTest, RotationAndAlphaStayInTheirRanges) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setRotation(270);
    // Angles are brought back by full turns: 270 - 360 is -90, and -190 + 360 is 170. Alpha is cut
    // off at 0 and 1 instead.
    EXPECT_DOUBLE_EQ(sprite->rotation(), -90);
    sprite->setRotation(-190);
    EXPECT_DOUBLE_EQ(sprite->rotation(), 170);
    sprite->setAlpha(1.5);
    EXPECT_EQ(sprite->alpha(), 1);
    sprite->setAlpha(-1);
    EXPECT_EQ(sprite->alpha(), 0);
}

class DisplayDispatchTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so each parent must stand above the
    // child that is added to it.
    SpritePtr root = std::make_shared<Sprite>();
    SpritePtr middle = root->addChild(std::make_shared<Sprite>());
    SpritePtr leaf = middle->addChild(std::make_shared<Sprite>());
    std::vector<std::string> calls;

    // The label is copied into the listener because the reference would not outlive the call.
    void listen(const SpritePtr& object, const std::string& label, bool capture = false) {
        object->addEventListener(
            "ping",
            [this, label](Event& event) {
                // Indexed by the numeric value of the phase, so this order has to match the order
                // of the event phases.
                static const char* PHASES[] = {"none", "capture", "target", "bubble"};
                calls.push_back(label + ":" + PHASES[static_cast<int>(event.eventPhase())]);
            },
            capture);
    }
};

TEST_F(DisplayDispatchTest, EventsTravelCaptureTargetAndBubblePhases) {
    for (const auto& [object, label] : {std::pair{root, "root"}, {middle, "middle"}, {leaf, "leaf"}}) {
        listen(object, label, true);
        listen(object, label);
    }
    Event event("ping", true);
    leaf->dispatchEvent(event);
    // The leaf has two listeners but appears once: at the target the capturing one is not called.
    EXPECT_EQ(calls, (std::vector<std::string>{"root:capture", "middle:capture", "leaf:target", "middle:bubble", "root:bubble"}));
    EXPECT_EQ(event.target(), leaf.get());

    calls.clear();
    Event quiet("ping", false);
    leaf->dispatchEvent(quiet);
    // An event that does not bubble still passes down through the capture phase; only the way back
    // up is dropped.
    EXPECT_EQ(calls, (std::vector<std::string>{"root:capture", "middle:capture", "leaf:target"}));
}

TEST_F(DisplayDispatchTest, StoppingPropagationEndsTheWalkAfterTheCurrentObject) {
    listen(root, "root");
    middle->addEventListener("ping", [this](Event& event) {
        calls.push_back("middle");
        event.stopPropagation();
    });
    listen(middle, "middle too");
    MouseEvent event("ping");
    leaf->dispatchEvent(event);
    // Stopping ends the walk between objects, not within one, so the second listener on the same
    // sprite still runs and the root does not.
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "middle too:bubble"}));
}

// The parents are collected before the first listener runs, so changes to the tree affect later
// events but not this one.
TEST_F(DisplayDispatchTest, TheBubblePathIsFixedWhenDispatchStarts) {
    // A listener that takes the leaf out of the tree does not cut the bubbling short.
    leaf->addEventListener("ping", [this](Event&) { middle->removeChild(leaf); });
    listen(middle, "middle");
    listen(root, "root");
    Event event("ping", true);
    leaf->dispatchEvent(event);
    EXPECT_EQ(calls, (std::vector<std::string>{"middle:bubble", "root:bubble"}));
    EXPECT_EQ(leaf->parent(), nullptr);
}

TEST_F(DisplayDispatchTest, AListenerRemovedDuringBubblingIsNotCalled) {
    // Declared before the listener that uses it and filled afterwards; the capture by reference
    // lets that listener see the final handle.
    ListenerHandle rootHandle;
    middle->addEventListener("ping", [&](Event&) {
        calls.push_back("middle");
        root->removeEventListener(rootHandle);
    });
    rootHandle = root->addEventListener("ping", [&](Event&) { calls.push_back("root"); });
    Event event("ping", true);
    leaf->dispatchEvent(event);
    // Only the path is fixed in advance. Whether a listener is still registered is decided when
    // the walk gets to its object.
    EXPECT_EQ(calls, (std::vector<std::string>{"middle"}));
}

}  // namespace
}  // namespace runtime
