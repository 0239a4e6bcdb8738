// Makes managed objects from the qualified type strings of a saved tree ("zorvi.model.Item").
//
// Holds "Tavik.ManagedObject", "Tavik.ManagedObjectId" and "Tavik.ManagedValue" from the start; the
// engine adds its state classes. Reading a tree asks it for every nested object and list element.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Tavik/ManagedObject.h"

namespace Tavik {

class TypeRegistry {
public:
    using Factory = std::function<ManagedObjectPtr()>;

    // Registers (or replaces) the factory of a type string.
    static void add(const std::string& typeName, Factory factory);
    template <class T>
    static void add(const std::string& typeName) {
        add(typeName, [] { return std::make_shared<T>(); });
    }
    static bool has(const std::string& typeName);
    // A new default-constructed object, outside any context; a ReferenceError naming an unknown type string.
    static ManagedObjectPtr create(const std::string& typeName);
};

}  // namespace Tavik
