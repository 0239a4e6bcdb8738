#include "runtime/data/LocalStore.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/data/amf3/Encoder.h"

namespace runtime {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test gets a fresh root folder; restart() forgets the open stores, as a new run of the program would.
class LocalStoreTest : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override {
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

    static void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The store's state as flushed, written straight to its file.
    void writeStore(const std::string& name, Value record) { writeFile(fileOf(name), amf3::Encoder::encode(record)); }
};

TEST_F(LocalStoreTest, AMissingStoreOpensEmptyAndEveryOpenOfANameGivesTheSameStore) {
    auto store = LocalStore::open("Tarnhollow");
    EXPECT_TRUE(store->data()->empty());
    EXPECT_TRUE(store->get("save").isNone());

    store->set("version", "1.0.0");
    EXPECT_EQ(LocalStore::open("Tarnhollow"), store);
    EXPECT_EQ(LocalStore::open("Tarnhollow")->get("version"), "1.0.0");
    EXPECT_NE(LocalStore::open("Other"), store);
    EXPECT_FALSE(std::filesystem::exists(fileOf("Tarnhollow")));  // nothing is written before a flush
}

TEST_F(LocalStoreTest, GetSetRemoveAndTheRecordViewShowOneState) {
    auto store = LocalStore::open("Tarnhollow");
    store->set("save", ByteArray::fromText("state"));
    store->set("version", "1.0.0");
    store->data()->set("extra", 3);
    EXPECT_TRUE(store->has("extra"));
    EXPECT_EQ(store->data()->keys(), (std::vector<std::string>{"save", "version", "extra"}));

    EXPECT_TRUE(store->remove("version"));
    EXPECT_FALSE(store->remove("version"));
    EXPECT_FALSE(store->data()->has("version"));
    EXPECT_EQ(store->get("save").bytes()->text(), "state");
}

TEST_F(LocalStoreTest, AFlushedStoreLoadsInTheNextRun) {
    auto store = LocalStore::open("Tarnhollow");
    store->set("save", ByteArray::fromText("bytes of the game"));
    store->set("version", "1.0.0");
    store->set("nested", Value::newRecord({{"list", Value::newList({1, 2.5, true, Value()})}}));
    EXPECT_EQ(store->flush(), "flushed");
    LocalStore::waitForPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(root / "Tarnhollow.store.tmp"));

    restart();
    auto reloaded = LocalStore::open("Tarnhollow");
    EXPECT_NE(reloaded, store);
    EXPECT_EQ(reloaded->data()->keys(), (std::vector<std::string>{"save", "version", "nested"}));
    EXPECT_EQ(reloaded->get("save").bytes()->text(), "bytes of the game");
    EXPECT_EQ(reloaded->get("version"), "1.0.0");
    EXPECT_EQ(reloaded->get("nested"), store->get("nested"));
}

TEST_F(LocalStoreTest, TheNewestOfManyFlushesIsTheOneOnDisk) {
    auto store = LocalStore::open("Tarnhollow");
    for (int count = 1; count <= 200; ++count) {
        store->set("count", count);
        store->flush();
    }
    store->set("count", 999);  // not flushed
    LocalStore::waitForPendingWrites();
    restart();
    EXPECT_EQ(LocalStore::open("Tarnhollow")->get("count"), 200);
}

TEST_F(LocalStoreTest, ATemporaryFileLeftByACrashIsIgnoredAndRemoved) {
    writeStore("Tarnhollow", Value::newRecord({{"version", "1.0.0"}, {"save", "last flushed"}}));
    const Bytes halfWritten = {0x0A, 0x0B, 0x01, 0x09};
    writeFile(root / "Tarnhollow.store.tmp", halfWritten);

    auto store = LocalStore::open("Tarnhollow");
    EXPECT_EQ(store->get("save"), "last flushed");
    EXPECT_FALSE(std::filesystem::exists(root / "Tarnhollow.store.tmp"));
}

TEST_F(LocalStoreTest, AStoreFileThatCannotBeReadIsMovedAsideAndTheStoreOpensEmpty) {
    Bytes record = amf3::Encoder::encode(Value::newRecord({{"version", "1.0.0"}, {"save", "x"}}));
    struct Case {
        const char* what;
        std::optional<Bytes> content;  // none: a folder stands where the file should be
    };
    const Case cases[] = {
        {"empty file", Bytes{}},
        {"garbage", Bytes{0xFF, 0x00, 0x13, 0x37}},
        {"truncated record", Bytes(record.begin(), record.end() - 3)},
        {"not a record", amf3::Encoder::encode(Value(12))},
        {"a folder", std::nullopt},
    };
    for (const auto& c : cases) {
        restart();
        std::filesystem::remove_all(fileOf("Tarnhollow"));
        std::filesystem::remove_all(root / "Tarnhollow.store.corrupt");
        if (c.content) {
            writeFile(fileOf("Tarnhollow"), *c.content);
        } else {
            std::filesystem::create_directory(fileOf("Tarnhollow"));
        }

        Trace::Capture trace;
        auto store = LocalStore::open("Tarnhollow");
        EXPECT_TRUE(store->data()->empty()) << c.what;
        ASSERT_EQ(trace.lines().size(), 1u) << c.what;
        EXPECT_EQ(trace.lines()[0].rfind("Local store Tarnhollow could not be read (", 0), 0u) << trace.lines()[0];
        EXPECT_FALSE(std::filesystem::exists(fileOf("Tarnhollow"))) << c.what;
        ASSERT_TRUE(std::filesystem::exists(root / "Tarnhollow.store.corrupt")) << c.what;
        if (c.content) {
            EXPECT_EQ(readFile(root / "Tarnhollow.store.corrupt"), *c.content) << c.what;
        }

        // The store works on: the next flush writes a good file.
        store->set("version", "1.0.0");
        store->flush();
        LocalStore::waitForPendingWrites();
        restart();
        EXPECT_EQ(LocalStore::open("Tarnhollow")->get("version"), "1.0.0") << c.what;
    }
}

TEST_F(LocalStoreTest, UnsafeStoreNamesAreRefused) {
    for (const std::string& name : {std::string(""), std::string("."), std::string(".."), std::string("a/b"),
                                   std::string("/etc/passwd"), std::string("../outside"), std::string("a\0b", 3)}) {
        EXPECT_THROW(LocalStore::open(name), ArgumentError) << name;
    }
    // Odd but single file names stay inside the root folder.
    for (const std::string name : {"..hidden", "my save", "a.b", "x.store.tmp"}) {
        auto store = LocalStore::open(name);
        store->set("k", 1);
        store->flush();
    }
    LocalStore::waitForPendingWrites();
    for (const std::string name : {"..hidden", "my save", "a.b", "x.store.tmp"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(fileOf(name))) << name;
    }
}

TEST_F(LocalStoreTest, AFailedWriteGoesToTheTraceAndTheValuesStayInTheStore) {
    writeFile(root / "plain-file", {1});
    LocalStore::setRootFolder(root / "plain-file" / "stores");
    auto store = LocalStore::open("Tarnhollow");
    store->set("version", "1.0.0");
    Trace::Capture trace;
    EXPECT_EQ(store->flush(), "flushed");
    LocalStore::waitForPendingWrites();
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_EQ(trace.lines()[0].rfind("Local store not saved: Cannot create the folder of ", 0), 0u) << trace.lines()[0];
    EXPECT_EQ(store->get("version"), "1.0.0");
}

TEST_F(LocalStoreTest, AValueTheFileCannotHoldFailsTheFlushAndWritesNothing) {
    auto store = LocalStore::open("Tarnhollow");
    store->set("object", Value(std::make_shared<Object>()));
    EXPECT_THROW(store->flush(), ArgumentError);
    LocalStore::waitForPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(fileOf("Tarnhollow")));
}

TEST_F(LocalStoreTest, ClearEmptiesTheStoreAndDeletesItsFile) {
    auto store = LocalStore::open("Tarnhollow");
    store->set("save", "x");
    store->flush();
    store->clear();
    EXPECT_TRUE(store->data()->empty());
    LocalStore::waitForPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(fileOf("Tarnhollow")));

    // A flush after the deletion writes the file again, in order.
    store->set("version", "1.0.0");
    store->flush();
    LocalStore::waitForPendingWrites();
    restart();
    EXPECT_EQ(LocalStore::open("Tarnhollow")->data()->keys(), (std::vector<std::string>{"version"}));
}

// Sets or unsets an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(LocalStoreRootTest, TheDefaultRootFollowsTheUsersDataFolder) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/home", "/home/player", "/data/home/Tarnhollow"},
        {nullptr, "/home/player", "/home/player/.local/share/Tarnhollow"},
        {"", "/home/player", "/home/player/.local/share/Tarnhollow"},
        {"relative/folder", "/home/player", "/home/player/.local/share/Tarnhollow"},
    };
    for (const auto& c : cases) {
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(LocalStore::defaultRootFolder(), std::filesystem::path(c.expected));
        EXPECT_EQ(LocalStore::rootFolder(), std::filesystem::path(c.expected));
    }
}

}  // namespace
}  // namespace runtime
