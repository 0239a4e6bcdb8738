// A clip made from a movie symbol: its frames, pictures, nested instances and stops come from the
// movie file, and its class is the symbol's qualified name ("Door", "pkg::Door"; "HotSpot" for a hot spot).
#pragma once

#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"

namespace runtime {

class SymbolClip : public MovieClip {
public:
    explicit SymbolClip(std::string qualifiedClassName) : className_(std::move(qualifiedClassName)) {}

    // The qualified class name, package and class joined by "::", as the engine reads a clip's class.
    std::string className() const override { return className_; }

private:
    std::string className_;
};

using SymbolClipPtr = std::shared_ptr<SymbolClip>;

}  // namespace runtime
