// The movie files written for the loader's tests, under tests/fixtures/movies/.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/ByteArray.h"
#include "runtime/core/Errors.h"
#include "runtime/movie/Movie.h"

namespace runtime::fixtures {

// The path is built on ZV_SOURCE_DIR, which must be defined as a string when the tests are
// compiled.
inline std::string moviePath(const std::string& fileName) { return std::string(ZV_SOURCE_DIR) + "/tests/fixtures/movies/" + fileName; }

// Binary mode keeps line ends as they are in the file. A missing file throws here, so it cannot
// pass for an empty movie. Each call returns a new array.
inline ByteArrayPtr movieBytes(const std::string& fileName) {
    std::ifstream file(moviePath(fileName), std::ios::binary);
    if (!file) throw Error("No fixture " + fileName + ".");
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return std::make_shared<ByteArray>(std::move(bytes));
}

// Movie::load reads equal bytes once, so asking again for the same fixture does not parse it
// again.
inline Movie movie(const std::string& fileName) { return Movie::load(fileName, *movieBytes(fileName)); }

}  // namespace runtime::fixtures
