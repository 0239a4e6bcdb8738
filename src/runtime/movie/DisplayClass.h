// A class object: it makes new display objects of one class, as a movie's exported symbols and embedded
// movies do. An Object, so that registries of Values can hold it.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/Object.h"
#include "runtime/display/DisplayObject.h"

namespace runtime {

class DisplayClass : public Object {
public:
    // The name the class is listed under ("Door", "pkg.Door"; an embedded movie's asset name).
    virtual const std::string& name() const = 0;
    // A new instance on every call.
    virtual DisplayObjectPtr instantiate() const = 0;

    std::string className() const override { return "Class"; }
    std::string toString() const override { return "[class " + name() + "]"; }
};

using DisplayClassPtr = std::shared_ptr<DisplayClass>;

}  // namespace runtime
