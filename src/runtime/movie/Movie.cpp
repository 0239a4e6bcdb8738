/*
 * Puts a small interface over a shared, constant document. The two ways of reading differ in
 * whether the cache is used; clips made later are built from the same document. The document
 * pointer is the only state, so copies of a Movie share it. Look-ups go by the listed name with
 * dots, not by the qualified one.
 */
#include "runtime/movie/Movie.h"

#include "runtime/core/Errors.h"
#include "runtime/movie/ClipBuilder.h"
#include "runtime/movie/MovieDocument.h"

namespace runtime {

Movie Movie::load(const std::string& fileName, const ByteArray& bytes) {
    return Movie(MovieDocument::load(fileName, bytes.data(), bytes.length()));
}

Movie Movie::read(const std::string& fileName, const ByteArray& bytes) {
    return Movie(MovieDocument::read(fileName, bytes.data(), bytes.length()));
}

const std::string& Movie::fileName() const { return document_->fileName(); }

double Movie::stageWidth() const { return document_->stageWidth(); }

double Movie::stageHeight() const { return document_->stageHeight(); }

std::vector<std::string> Movie::symbolNames() const {
    std::vector<std::string> names;
    for (const auto& symbol : document_->symbols()) names.push_back(symbol->listedName);
    return names;
}

bool Movie::hasSymbol(std::string_view name) const { return document_->findSymbol(name) != nullptr; }

// Walks the table because the builder needs an index, which findSymbol does not give. MovieReader
// refuses duplicate symbol ids, so the first match is the only one.
SymbolClipPtr Movie::instantiate(std::string_view name) const {
    const auto& symbols = document_->symbols();
    for (std::size_t index = 0; index < symbols.size(); ++index) {
        if (symbols[index]->listedName == name) return ClipBuilder::symbol(document_, index);
    }
    throw ReferenceError("Class " + std::string(name) + " is not defined in " + document_->fileName() + ".");
}

MovieClipPtr Movie::createRoot() const { return ClipBuilder::root(document_); }

}  // namespace runtime
