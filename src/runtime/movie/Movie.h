// A movie file, read: its stage size, its symbol table (exported classes in document order) and, made on
// request, instances of its symbols and its root clip with the placed children.
//
// A movie is read once per content and shared: loading the same bytes again costs a look-up. Reading
// builds no picture; pictures are rasterised when first painted (or warmed up, see PictureWarmUp).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/ByteArray.h"
#include "runtime/display/MovieClip.h"
#include "runtime/movie/SymbolClip.h"

namespace runtime {

class MovieDocument;

class Movie {
public:
    // A FormatError naming the file, the element and the line when the movie is broken:
    // "Scene1.svg:12: <use href="#Dor">: unknown symbol "Dor"".
    static Movie load(const std::string& fileName, const ByteArray& bytes);
    // Without the shared cache, for bytes from outside that are read once.
    static Movie read(const std::string& fileName, const ByteArray& bytes);

    const std::string& fileName() const;
    double stageWidth() const;
    double stageHeight() const;
    // The names the symbol table lists, in document order; a class in a package with dots ("pkg.Door").
    std::vector<std::string> symbolNames() const;
    bool hasSymbol(std::string_view name) const;
    // A new clip of the listed symbol; a ReferenceError when the movie has none of that name.
    SymbolClipPtr instantiate(std::string_view name) const;
    // A new root clip with the document's children in order: instances and hot spots (HotSpotClip).
    MovieClipPtr createRoot() const;

private:
    explicit Movie(std::shared_ptr<const MovieDocument> document) : document_(std::move(document)) {}

    std::shared_ptr<const MovieDocument> document_;
};

}  // namespace runtime
