/*
 * Checks the files built into the program against the assets folder in the source tree. The list
 * of paths must match the folder exactly, so a file added or removed on disk without a rebuild of
 * the embedded set fails here. Lookups are tested both ways: finding gives null for a missing
 * path, asking for bytes throws.
 */
#include "runtime/assets/EmbeddedFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/core/Errors.h"

namespace runtime {
namespace {

namespace fs = std::filesystem;

const fs::path ASSETS = fs::path(ZV_SOURCE_DIR) / "assets";

TEST(EmbeddedFilesTest, HoldsEveryFileUnderAssetsWithItsBytesInPathOrder) {
    std::vector<std::string> onDisk;
    for (const auto& entry : fs::recursive_directory_iterator(ASSETS)) {
        if (entry.is_regular_file()) onDisk.push_back(fs::relative(entry.path(), ASSETS).generic_string());
    }
    // Directory iteration has no set order, so the paths are sorted before they are compared with
    // the embedded list.
    std::sort(onDisk.begin(), onDisk.end());
    std::vector<std::string> embedded;
    for (const EmbeddedFiles::File& file : EmbeddedFiles::all()) embedded.push_back(file.path);
    EXPECT_EQ(embedded, onDisk);
    for (const std::string& path : {std::string("movies/Scene1.svg"), std::string("sounds/BackgroundMusic.ogg")}) {
        std::ifstream stream(ASSETS / path, std::ios::binary);
        const std::vector<std::uint8_t> expected{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        EXPECT_EQ(EmbeddedFiles::bytes(path)->bytes(), expected) << path;
    }
}

TEST(EmbeddedFilesTest, AMissingPathIsNullOrAReferenceError) {
    EXPECT_EQ(EmbeddedFiles::find("movies/Scene99.svg"), nullptr);
    // A folder's name is not a file, even though embedded paths begin with it.
    EXPECT_EQ(EmbeddedFiles::find("movies"), nullptr);
    try {
        EmbeddedFiles::bytes("movies/Scene99.svg");
        FAIL() << "no error";
    } catch (const ReferenceError& error) {
        EXPECT_STREQ(error.what(), "No embedded file movies/Scene99.svg.");
    }
}

TEST(EmbeddedFilesTest, EachCallGivesACopyOfItsOwn) {
    auto first = EmbeddedFiles::bytes("texts/English.yaml");
    auto second = EmbeddedFiles::bytes("texts/English.yaml");
    EXPECT_NE(first, second);
    // Reading four bytes moves the first copy's position to 4; the second must still stand at 0.
    first->readUTFBytes(4);
    EXPECT_EQ(second->position(), 0u);
}

}  // namespace
}  // namespace runtime
