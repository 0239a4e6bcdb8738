// The class of one exported symbol of a loaded movie: each instantiation makes a new clip of it.
#pragma once

#include <memory>
#include <string>

#include "runtime/movie/DisplayClass.h"
#include "runtime/movie/Movie.h"

namespace runtime {

class SymbolClass : public DisplayClass {
public:
    SymbolClass(Movie movie, std::string name) : movie_(std::move(movie)), name_(std::move(name)) {}

    const std::string& name() const override { return name_; }
    DisplayObjectPtr instantiate() const override { return instantiateClip(); }
    SymbolClipPtr instantiateClip() const { return movie_.instantiate(name_); }

private:
    Movie movie_;
    std::string name_;
};

using SymbolClassPtr = std::shared_ptr<SymbolClass>;

}  // namespace runtime
