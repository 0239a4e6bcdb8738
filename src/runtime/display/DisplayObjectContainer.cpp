/*
 * Keeps the ordered list of children together with the parent and stage links that go with it.
 * Adding goes through insertChild; removal by object, index or range ends in removeChildAt. Both
 * send events in the middle of their work, so they look at the list again once listeners have run.
 * Reordering touches only the list and asks for a redraw, without any event.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>

#include "runtime/core/Errors.h"

namespace runtime {

namespace {

// Takes a collected list rather than walking the tree, so listeners may rearrange the tree
// meanwhile; the shared pointers keep the objects alive until all are told.
void notifyEach(const std::vector<DisplayObjectPtr>& objects, const std::string& type) {
    for (const auto& object : objects) {
        Event event(type);
        object->dispatchEvent(event);
    }
}

}  // namespace

// Children can outlive the container through pointers held elsewhere, so their raw parent and
// stage links are cleared. No removal events are sent here.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (const auto& child : children_) {
        child->attach(nullptr);
        child->setStageInSubtree(nullptr);
    }
}

void DisplayObjectContainer::insertChild(const DisplayObjectPtr& child, int index, bool atTop) {
    if (!child) throw ArgumentError("Parameter child must be non-null.");
    if (child.get() == this) throw ArgumentError("An object cannot be added as a child of itself.");
    // Walking up from this container finds the child if it lies above, which would close the tree
    // into a loop.
    for (const DisplayObject* above = parent(); above != nullptr; above = above->parent()) {
        if (above == child.get()) {
            throw ArgumentError("An object cannot be added as a child to one of its children (or children's children, etc.).");
        }
    }
    checkIndex(index, numChildren());
    // A child already here is only reordered, without events. The index may equal the child count,
    // one past the last place: with three children, 3 becomes 2.
    if (child->parent() == this) {
        setChildIndex(child, atTop ? numChildren() - 1 : std::min(index, numChildren() - 1));
        return;
    }
    if (child->parent() != nullptr) child->parent()->removeChild(child);
    // A "removed" listener may have changed this container meanwhile.
    index = std::min(atTop ? numChildren() : index, numChildren());
    children_.insert(children_.begin() + index, child);
    child->attach(this);
    markNeedsRedraw();

    Event added(ADDED, true);
    child->dispatchEvent(added);
    // An "added" listener may have taken the child away again. The stage is set on the whole
    // subtree before the first notification, so every listener finds it in place.
    if (stage() != nullptr && child->parent() == this) {
        child->setStageInSubtree(stage());
        std::vector<DisplayObjectPtr> reached;
        child->collectSubtree(reached);
        notifyEach(reached, ADDED_TO_STAGE);
    }
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child) {
    int index = indexOf(child.get());
    if (index < 0) throw ArgumentError("The supplied DisplayObject must be a child of the caller.");
    return removeChildAt(index);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    checkIndex(index, numChildren() - 1);
    // This copy keeps the child alive once the list lets go of it. Both events go out while it is
    // still attached, so "removed" can bubble through the old containers.
    DisplayObjectPtr child = children_[static_cast<std::size_t>(index)];
    Event removed(REMOVED, true);
    child->dispatchEvent(removed);
    if (child->stage() != nullptr) {
        std::vector<DisplayObjectPtr> leaving;
        child->collectSubtree(leaving);
        notifyEach(leaving, REMOVED_FROM_STAGE);
    }
    // Listeners may have moved the child already.
    int now = indexOf(child.get());
    // A negative index means a listener has already taken the child out, and its links then belong
    // to whoever moved it.
    if (now >= 0) {
        children_.erase(children_.begin() + now);
        child->setStageInSubtree(nullptr);
        child->attach(nullptr);
        markNeedsRedraw();
    }
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    // Clearing an empty container is allowed; without this return the end would become -1 and
    // raise the error below.
    if (children_.empty() && beginIndex == 0) return;
    if (endIndex == INT_MAX) endIndex = numChildren() - 1;
    if (beginIndex < 0 || endIndex < beginIndex || endIndex >= numChildren()) {
        throw RangeError("The supplied index is out of bounds.");
    }
    // Later children slide down, so the same index is removed each time: 1 to 3 means three
    // removals at 1. The second condition stops the loop if listeners have shortened the list.
    for (int count = endIndex - beginIndex + 1; count > 0 && beginIndex < numChildren(); --count) removeChildAt(beginIndex);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    checkIndex(index, numChildren() - 1);
    return children_[static_cast<std::size_t>(index)];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObjectPtr& child) const {
    int index = indexOf(child.get());
    if (index < 0) throw ArgumentError("The supplied DisplayObject must be a child of the caller.");
    return index;
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    int current = getChildIndex(child);
    checkIndex(index, numChildren() - 1);
    if (current == index) return;
    children_.erase(children_.begin() + current);
    children_.insert(children_.begin() + index, child);
    markNeedsRedraw();
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& first, const DisplayObjectPtr& second) {
    swapChildrenAt(getChildIndex(first), getChildIndex(second));
}

void DisplayObjectContainer::swapChildrenAt(int firstIndex, int secondIndex) {
    checkIndex(firstIndex, numChildren() - 1);
    checkIndex(secondIndex, numChildren() - 1);
    std::swap(children_[static_cast<std::size_t>(firstIndex)], children_[static_cast<std::size_t>(secondIndex)]);
    markNeedsRedraw();
}

bool DisplayObjectContainer::contains(const DisplayObjectPtr& object) const { return contains(object.get()); }

// Climbs from the object towards the root, so the cost depends on depth, not on the number of
// children; null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* above = object; above != nullptr; above = above->parent()) {
        if (above == this) return true;
    }
    return false;
}

int DisplayObjectContainer::indexOf(const DisplayObject* child) const {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& each) { return each.get() == child; });
    return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

// The limit is inclusive: insertion passes the child count, other callers the count less one,
// which is -1 when empty and so rejects every index.
void DisplayObjectContainer::checkIndex(int index, int limit) const {
    if (index < 0 || index > limit) throw RangeError("The supplied index is out of bounds.");
}

}  // namespace runtime
