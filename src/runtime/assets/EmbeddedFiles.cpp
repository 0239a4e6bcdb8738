#include "runtime/assets/EmbeddedFiles.h"

#include <algorithm>
#include <string>

#include "runtime/core/Errors.h"

namespace runtime {

// Defined by the generated table.
namespace embedded {
extern const EmbeddedFiles::File FILES[];
extern const std::size_t FILE_COUNT;
}  // namespace embedded

std::span<const EmbeddedFiles::File> EmbeddedFiles::all() { return {embedded::FILES, embedded::FILE_COUNT}; }

const EmbeddedFiles::File* EmbeddedFiles::find(std::string_view path) {
    const auto files = all();
    auto found = std::lower_bound(files.begin(), files.end(), path,
                                  [](const File& file, std::string_view wanted) { return std::string_view(file.path) < wanted; });
    return found != files.end() && std::string_view(found->path) == path ? &*found : nullptr;
}

ByteArrayPtr EmbeddedFiles::bytes(std::string_view path) {
    const File* file = find(path);
    if (file == nullptr) throw ReferenceError("No embedded file " + std::string(path) + ".");
    return std::make_shared<ByteArray>(file->begin, file->size());
}

}  // namespace runtime
