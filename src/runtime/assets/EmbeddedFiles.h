// Every file under the project's assets/ folder, compiled into the program by the build
// (cmake/EmbedAssets.cmake), found by its path under assets/ ("movies/Scene1.svg").
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/core/ByteArray.h"

namespace runtime {

class EmbeddedFiles {
public:
    struct File {
        const char* path;
        const std::uint8_t* begin;
        const std::uint8_t* end;

        std::size_t size() const { return static_cast<std::size_t>(end - begin); }
    };

    // In order of path.
    static std::span<const File> all();
    // Null when no file has that path.
    static const File* find(std::string_view path);
    // A new byte array with a copy of the file; a ReferenceError when no file has that path.
    static ByteArrayPtr bytes(std::string_view path);
};

}  // namespace runtime
