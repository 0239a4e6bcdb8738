/*
 * Keeps one process-wide table from type string to factory, which add fills, has queries and
 * create looks up to make an object.
 */
#include "Tavik/TypeRegistry.h"

#include <unordered_map>

#include "Tavik/ManagedObjectId.h"
#include "Tavik/ManagedValue.h"
#include "runtime/core/Errors.h"

namespace Tavik {

namespace {

std::unordered_map<std::string, TypeRegistry::Factory>& factories() {
    // A function-local static is built on the first call, so add already works from another file's
    // static initialiser, and the three built-in types are in the table before it adds its own.
    static std::unordered_map<std::string, TypeRegistry::Factory> table{
        {"Tavik.ManagedObject", [] { return std::make_shared<ManagedObject>(); }},
        {"Tavik.ManagedObjectId", [] { return std::make_shared<ManagedObjectId>(); }},
        {"Tavik.ManagedValue", [] { return std::make_shared<ManagedValue>(); }},
    };
    return table;
}

}  // namespace

void TypeRegistry::add(const std::string& typeName, Factory factory) { factories()[typeName] = std::move(factory); }

bool TypeRegistry::has(const std::string& typeName) { return factories().count(typeName) != 0; }

ManagedObjectPtr TypeRegistry::create(const std::string& typeName) {
    auto found = factories().find(typeName);
    if (found == factories().end()) {
        throw runtime::ReferenceError("Type " + typeName + " is not registered for deserialization.");
    }
    return found->second();
}

}  // namespace Tavik
