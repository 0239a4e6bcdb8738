#include "runtime/movie/SymbolTableLister.h"

#include "runtime/movie/Movie.h"

namespace runtime {

void SymbolTableLister::parse(const ByteArray& bytes) {
    // The bytes come from a loader that read them already: this is a look-up in the movie cache.
    SymbolTableEvent event(Movie::load("movie", bytes).symbolNames());
    dispatchEvent(event);
}

}  // namespace runtime
