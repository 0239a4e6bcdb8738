// The first element of a list of managed objects that bears the name: held items, scenes, and a scene's
// objects and hot spots are found this way.
#pragma once

#include <memory>
#include <string>

#include "Tavik/ManagedArray.h"

namespace zorvi::model {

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
