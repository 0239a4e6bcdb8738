/*
 * Builds a class object for each exported symbol name up front, then hands out those shared
 * objects by name.
 */
#include "runtime/movie/ClassDomain.h"

#include "runtime/core/Errors.h"

namespace runtime {

ClassDomain::ClassDomain(const Movie& movie) : fileName_(movie.fileName()) {
    // When a name repeats, emplace keeps the first entry.
    for (const std::string& name : movie.symbolNames()) classes_.emplace(name, std::make_shared<SymbolClass>(movie, name));
}

SymbolClassPtr ClassDomain::getDefinition(const std::string& name) const {
    auto found = classes_.find(name);
    if (found == classes_.end()) throw ReferenceError("Class " + name + " is not defined in " + fileName_ + ".");
    return found->second;
}

}  // namespace runtime
