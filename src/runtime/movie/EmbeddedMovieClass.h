// The class of a movie embedded in the program: each instance is a container whose first child is a
// Loader that has already started to load the movie's bytes (see Loader for when it completes).
#pragma once

#include <memory>
#include <string>

#include "runtime/core/ByteArray.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/movie/DisplayClass.h"

namespace runtime {

class EmbeddedMovieClass : public DisplayClass {
public:
    // name is the movie's asset name ("Scene1"); fileName names it in error messages ("Scene1.svg").
    EmbeddedMovieClass(std::string name, std::string fileName, std::shared_ptr<const ByteArray> bytes);

    const std::string& name() const override { return name_; }
    const std::string& fileName() const { return fileName_; }
    DisplayObjectPtr instantiate() const override { return instantiateContainer(); }
    // Each loader gets bytes of its own, read from the start.
    DisplayObjectContainerPtr instantiateContainer() const;

private:
    std::string name_;
    std::string fileName_;
    std::shared_ptr<const ByteArray> bytes_;
};

using EmbeddedMovieClassPtr = std::shared_ptr<EmbeddedMovieClass>;

}  // namespace runtime
