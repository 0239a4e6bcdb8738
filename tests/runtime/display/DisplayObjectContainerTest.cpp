/*
 * Checks the tree of display objects: child order, moves between containers, refused changes, and
 * the events sent as objects come and go. Children are held by shared pointers while a child knows
 * its parent by a plain pointer, so both ends have to be kept in step. Event tests write into a
 * list of strings or targets and compare its order at the end. Refused calls are followed by a
 * look at the tree to see that nothing moved.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace runtime {
namespace {

SpritePtr named(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setName(name);
    return sprite;
}

// Lists names from index 0 upward, which is from the bottom of the display order to the top.
std::vector<std::string> namesIn(const DisplayObjectContainer& container) {
    std::vector<std::string> names;
    for (int i = 0; i < container.numChildren(); ++i) names.push_back(container.getChildAt(i)->name());
    return names;
}

TEST(DisplayObjectContainerTest, ChildrenKeepTheirOrderAndCanBeReordered) {
    auto parent = std::make_shared<Sprite>();
    auto a = parent->addChild(named("a"));
    auto b = parent->addChild(named("b"));
    parent->addChildAt(named("c"), 0);
    EXPECT_EQ(namesIn(*parent), (std::vector<std::string>{"c", "a", "b"}));
    // The index counts places after the move: taking a out of c, a, b and putting it at 2 gives c,
    // b, a.
    parent->setChildIndex(a, 2);
    EXPECT_EQ(namesIn(*parent), (std::vector<std::string>{"c", "b", "a"}));
    parent->swapChildren(a, parent->getChildByName("c"));
    EXPECT_EQ(namesIn(*parent), (std::vector<std::string>{"a", "b", "c"}));
    // Adding a child that is already there moves it to the top.
    parent->addChild(a);
    EXPECT_EQ(namesIn(*parent), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(parent->getChildIndex(b), 0);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    // With one argument, everything from that index to the end goes, so only index 0 is left.
    parent->removeChildren(1);
    EXPECT_EQ(namesIn(*parent), (std::vector<std::string>{"b"}));
    parent->removeChildren();
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayObjectContainerTest, AChildAddedElsewhereLeavesItsOldContainerFirst) {
    auto first = std::make_shared<Sprite>();
    auto second = std::make_shared<Sprite>();
    auto child = first->addChild(named("child"));
    std::vector<std::string> events;
    // Both listeners read the parent while the event is running. Removal must therefore be
    // announced while the old parent is still set, and addition after the new one is.
    child->addEventListener(DisplayObject::REMOVED, [&](Event&) { events.push_back("removed from " + child->parent()->name()); });
    child->addEventListener(DisplayObject::ADDED, [&](Event&) { events.push_back("added to " + child->parent()->name()); });
    first->setName("first");
    second->setName("second");
    // There is no explicit removal; adding to the second container does it. The listeners were
    // attached after the first add, so that one is not in the list.
    second->addChild(child);
    EXPECT_EQ(events, (std::vector<std::string>{"removed from first", "added to second"}));
    EXPECT_EQ(first->numChildren(), 0);
    EXPECT_EQ(child->parent(), second.get());
}

TEST(DisplayObjectContainerTest, CyclesAndBadIndicesAreRefused) {
    auto top = std::make_shared<Sprite>();
    auto middle = top->addChild(std::make_shared<Sprite>());
    auto bottom = middle->addChild(std::make_shared<Sprite>());
    try {
        // Accepting this would close a loop, and any walk up the parents or down the children
        // would never end.
        bottom->addChild(top);
        FAIL() << "an ancestor was added into its descendant";
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "An object cannot be added as a child to one of its children (or children's children, etc.).");
    }
    EXPECT_THROW(top->addChild(top), ArgumentError);
    EXPECT_THROW(top->addChild(DisplayObjectPtr()), ArgumentError);
    // With one child, 0 and 1 are valid places to insert, 1 being the end, but only 0 is valid for
    // reading.
    EXPECT_THROW(top->addChildAt(std::make_shared<Shape>(), 2), RangeError);
    EXPECT_THROW(top->getChildAt(1), RangeError);
    EXPECT_THROW(top->removeChildAt(-1), RangeError);
    // The object is a grandchild, and only direct children can be removed.
    EXPECT_THROW(top->removeChild(bottom), ArgumentError);
    EXPECT_THROW(top->removeChildren(0, 3), RangeError);
    // The tree is as it was.
    EXPECT_EQ(middle->parent(), top.get());
    EXPECT_EQ(bottom->parent(), middle.get());
    EXPECT_TRUE(top->contains(bottom));
    EXPECT_FALSE(bottom->contains(top.get()));
}

TEST(DisplayObjectContainerTest, JoiningAndLeavingTheStageReachesTheWholeSubtree) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto branch = named("branch");
    auto leaf = branch->addChild(named("leaf"));
    std::vector<std::string> events;
    // Listeners capture their objects plainly: a shared pointer to itself would keep an object alive forever.
    for (Sprite* object : {branch.get(), leaf.get()}) {
        // The pointer is captured by value since the loop variable is gone when the event fires.
        // The text also records whether the stage was already set at that moment.
        object->addEventListener(DisplayObject::ADDED_TO_STAGE, [&events, object](Event&) {
            events.push_back(object->name() + " on " + (object->stage() != nullptr ? "stage" : "nothing"));
        });
        object->addEventListener(DisplayObject::REMOVED_FROM_STAGE, [&events, object](Event&) {
            events.push_back(object->name() + " leaving");
        });
    }
    stage->addChild(branch);
    EXPECT_EQ(leaf->stage(), stage.get());
    stage->removeChild(branch);
    // Both on joining and on leaving, the parent hears before its child.
    EXPECT_EQ(events, (std::vector<std::string>{"branch on stage", "leaf on stage", "branch leaving", "leaf leaving"}));
    EXPECT_EQ(leaf->stage(), nullptr);
}

TEST(DisplayObjectContainerTest, AddedBubblesToTheContainersAbove) {
    auto top = std::make_shared<Sprite>();
    auto middle = top->addChild(std::make_shared<Sprite>());
    std::vector<DisplayObject*> targets;
    // The listener is attached after the middle container joined, so only the later add is seen.
    // The target is the object added, not the container that received it.
    top->addEventListener(DisplayObject::ADDED, [&](Event& event) { targets.push_back(dynamic_cast<DisplayObject*>(event.target())); });
    auto child = middle->addChild(std::make_shared<Shape>());
    EXPECT_EQ(targets, (std::vector<DisplayObject*>{child.get()}));
}

TEST(DisplayObjectContainerTest, ChildrenOutliveAContainerThatIsDropped) {
    auto child = std::make_shared<Shape>();
    {
        auto parent = std::make_shared<Sprite>();
        parent->setX(50);
        parent->addChild(child);
        // Asked once while the parent lives, so a position remembered from then would show up as
        // 50 below.
        EXPECT_EQ(child->localToGlobal({0, 0}).x, 50);
    }
    // The container has to clear this plain pointer as it dies, or it would point to freed memory.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->localToGlobal({0, 0}).x, 0);
}

}  // namespace
}  // namespace runtime
