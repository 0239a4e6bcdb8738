/*
 * Searches the display tree depth first and backwards, so that the object drawn last is found
 * first. Both public calls come down to search(), which skips a hidden object with its whole
 * subtree.
 */
#include "play/TreeSearch.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/TextField.h"

namespace play {

namespace {

// For children A and B, where B holds C, the order of testing is C, B, A.
std::shared_ptr<runtime::DisplayObject> search(const std::shared_ptr<runtime::DisplayObject>& object,
                                               const TreeSearch::Predicate& predicate) {
    if (!object->visible()) return nullptr;
    if (const auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(object.get())) {
        for (int index = container->numChildren() - 1; index >= 0; --index) {
            if (auto found = search(container->getChildAt(index), predicate)) return found;
        }
    }
    return predicate(*object) ? object : nullptr;
}

}  // namespace

// The root is neither tested by the predicate nor checked for visibility; a root that is no
// container gives null.
std::shared_ptr<runtime::DisplayObject> TreeSearch::topmost(const runtime::DisplayObject& root, const Predicate& predicate) {
    const auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(&root);
    if (container == nullptr) return nullptr;
    for (int index = container->numChildren() - 1; index >= 0; --index) {
        if (auto found = search(container->getChildAt(index), predicate)) return found;
    }
    return nullptr;
}

bool TreeSearch::showsText(const runtime::DisplayObject& object, const std::string& text) {
    // topmost() leaves out its root, so an object that is itself a text field is compared here,
    // whether visible or not.
    if (const auto* field = dynamic_cast<const runtime::TextField*>(&object)) return field->text() == text;
    return topmost(object, [&text](const runtime::DisplayObject& inner) {
               const auto* field = dynamic_cast<const runtime::TextField*>(&inner);
               return field != nullptr && field->text() == text;
           }) != nullptr;
}

}  // namespace play
