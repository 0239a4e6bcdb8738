// The code domain of one loaded movie: its exported classes, looked up by the names its symbol table lists.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/core/Object.h"
#include "runtime/movie/Movie.h"
#include "runtime/movie/SymbolClass.h"

namespace runtime {

class ClassDomain : public Object {
public:
    explicit ClassDomain(const Movie& movie);

    bool hasDefinition(const std::string& name) const { return classes_.count(name) != 0; }
    // The same class object on every call; a ReferenceError when the movie exports no such class.
    SymbolClassPtr getDefinition(const std::string& name) const;

    std::string className() const override { return "ApplicationDomain"; }

private:
    std::string fileName_;
    std::map<std::string, SymbolClassPtr, std::less<>> classes_;
};

using ClassDomainPtr = std::shared_ptr<const ClassDomain>;

}  // namespace runtime
