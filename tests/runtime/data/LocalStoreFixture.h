// A fresh folder of local stores per test; restart() forgets the open stores, as a new run of the
// program would.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/data/LocalStore.h"

namespace runtime {

// Gives tests a private temporary directory and points LocalStore at it. SetUp must have run
// before fileOf or namesStartingWith is used, since both build on root, and TearDown turns
// LocalStore away from the directory before deleting it. The static helpers read and write raw
// bytes, so a test can plant or inspect a file without going through the store.
class LocalStoreFixture : public ::testing::Test {
protected:
    using Bytes = std::vector<std::uint8_t>;

    std::filesystem::path root;

    void SetUp() override {
        // mkdtemp replaces the six X's in place, so pattern has to be a writable string and holds
        // the real path afterwards.
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "LocalStoreTest-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        LocalStore::setRootFolder(root);
    }
    void TearDown() override {
        LocalStore::setRootFolder({});
        std::filesystem::remove_all(root);
    }

    void restart() { LocalStore::setRootFolder(root); }
    std::filesystem::path fileOf(const std::string& name) const { return root / (name + ".store"); }
    // The names in the folder that start with prefix, sorted.
    std::vector<std::string> namesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            const std::string name = entry.path().filename().string();
            // rfind from position 0 can match only at the start, so this tests the prefix without
            // searching the rest.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

}  // namespace runtime
