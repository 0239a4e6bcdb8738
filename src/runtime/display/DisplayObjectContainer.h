// A display object holding an ordered list of children, drawn back to front.
//
// A child added elsewhere leaves its old container first; an object cannot be added into itself or into
// one of its own descendants. "added" and "removed" (bubbling) go to the child, "addedToStage" and
// "removedFromStage" to every object of the subtree that joins or leaves the stage.
#pragma once

#include <climits>
#include <memory>
#include <string_view>

#include "runtime/display/InteractiveObject.h"

namespace runtime {

class DisplayObjectContainer : public InteractiveObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        insertChild(child, numChildren(), true);
        return child;
    }
    template <class T>
    std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
        insertChild(child, index, false);
        return child;
    }
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    DisplayObjectPtr removeChildAt(int index);
    // Removes the children from beginIndex to endIndex, both included.
    void removeChildren(int beginIndex = 0, int endIndex = INT_MAX);

    DisplayObjectPtr getChildAt(int index) const;
    // The first child with that name; null when there is none.
    DisplayObjectPtr getChildByName(std::string_view name) const;
    int getChildIndex(const DisplayObjectPtr& child) const;
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& first, const DisplayObjectPtr& second);
    void swapChildrenAt(int firstIndex, int secondIndex);
    int numChildren() const { return static_cast<int>(children_.size()); }
    // Whether the object is this container or lies anywhere below it.
    bool contains(const DisplayObjectPtr& object) const;
    bool contains(const DisplayObject* object) const;

    // Off: the children are never pointer targets; the container answers for their area.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool enabled) { mouseChildren_ = enabled; }

    const ChildList* childList() const override { return &children_; }
    std::string className() const override { return "DisplayObjectContainer"; }

private:
    void insertChild(const DisplayObjectPtr& child, int index, bool atTop);
    int indexOf(const DisplayObject* child) const;
    void checkIndex(int index, int limit) const;

    ChildList children_;
    bool mouseChildren_ = true;
};

using DisplayObjectContainerPtr = std::shared_ptr<DisplayObjectContainer>;

}  // namespace runtime
