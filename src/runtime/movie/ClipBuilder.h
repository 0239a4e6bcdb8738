// Builds display objects from a movie document: a symbol clip with its pictures, nested instances,
// timeline and stops, and the root clip with its instances and hot spots.
//
// Runtime-internal. Every object built keeps the document alive.
#pragma once

#include <cstddef>
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/movie/MovieDocument.h"
#include "runtime/movie/SymbolClip.h"

namespace runtime {

class ClipBuilder {
public:
    static SymbolClipPtr symbol(const std::shared_ptr<const MovieDocument>& document, std::size_t symbol);
    static MovieClipPtr root(const std::shared_ptr<const MovieDocument>& document);

private:
    static void place(DisplayObject& object, const std::string& name, const ChildFramesTimeline::Placement& placement, bool visible);
};

}  // namespace runtime
