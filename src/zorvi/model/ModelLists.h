// The elements of a managed list of models of one class (held items, scenes, a scene's objects and hot
// spots): all of them, or the first that bears a name. The lists are made of their element class, on a
// new game and on a restore alike.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Tavik/ManagedArray.h"

namespace zorvi::model {

// Element is the list's element class.
template <class Element>
std::vector<std::shared_ptr<Element>> elementsOf(const Tavik::ManagedArray& list) {
    std::vector<std::shared_ptr<Element>> elements;
    elements.reserve(static_cast<std::size_t>(list.length()));
    list.each([&](const Tavik::ManagedObjectPtr& element) {
        elements.push_back(std::static_pointer_cast<Element>(element));
    });
    return elements;
}

// Element is the list's element class, with a name attribute; none when no element bears the name.
template <class Element>
std::shared_ptr<Element> firstNamed(const Tavik::ManagedArray& list, const std::string& name) {
    for (std::int32_t index = 0; index < list.length(); ++index) {
        auto element = std::static_pointer_cast<Element>(list.objectAt(index));
        if (element->name() == name) return element;
    }
    return nullptr;
}

}  // namespace zorvi::model
