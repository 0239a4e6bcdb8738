/*
 * Exercises LocalStore against real files: what opening, changing, flushing and clearing a store
 * does in memory, on disk and in the trace. Writes may finish after flush() returns, so tests wait
 * for them before checking the folder, and restart() makes the next open read the file again. A
 * damaged file is moved aside and the store stays usable; a file that cannot be read or moved
 * stays put and blocks saving. openEmpty, expectSavesAgain and expectProtected check these
 * outcomes. The end covers how the environment decides the root folder.
 */
#include "runtime/data/LocalStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/data/LocalStoreFormat.h"
#include "runtime/data/LocalStoreWriter.h"
#include "runtime/data/amf3/Encoder.h"
#include "runtime/data/LocalStoreFixture.h"

namespace runtime {
namespace {

using Bytes = std::vector<std::uint8_t>;

class LocalStoreTest : public LocalStoreFixture {
protected:
    // The store's state as flushed, written straight to its file.
    void writeStore(const std::string& name, const Value& record) {
        // This bypasses the writer, so there is nothing to wait for and no lock file appears
        // beside the store.
        writeFile(fileOf(name), LocalStoreFormat::encode(record.record()));
    }
    // A well-made header in front of any payload.
    static Bytes framed(const Bytes& payload) {
        // Length and checksum are computed from the given payload, so the header checks pass and a
        // test reaches the decoding of the payload itself.
        Bytes file{'Z', 'V', 'L', 'S', 1, 0, 0, 0};
        const auto length = static_cast<std::uint32_t>(payload.size());
        const auto checksum = static_cast<std::uint32_t>(crc32(0, payload.data(), length));
        for (std::uint32_t field : {length, checksum}) {
            // Puts the lowest byte first: a length of 8 becomes 08 00 00 00.
            for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<std::uint8_t>(field >> shift));
        }
        file.insert(file.end(), payload.begin(), payload.end());
        return file;
    }
    // Returns the message so that callers can compare the whole text; an operation that throws
    // nothing shows up as a mismatch with "no error".
    static std::string failureOf(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no error";
    }
    // Opens Tarnhollow, expects it empty, and returns the trace of opening it.
    std::vector<std::string> openEmpty(const std::string& what) {
        // The capture has to start before the open, because a bad file is reported while it is
        // being opened.
        Trace::Capture trace;
        auto store = LocalStore::open("Tarnhollow");
        EXPECT_TRUE(store->data()->empty()) << what;
        return trace.lines();
    }
    // The store works on: a flush writes a good file that the next run loads.
    void expectSavesAgain(const std::string& what) {
        auto store = LocalStore::open("Tarnhollow");
        store->set("version", "1.0.0");
        store->flush();
        // Without this wait the reload could run before the file is written.
        LocalStore::waitForPendingWrites();
        restart();
        // Capturing starts after the restart, so only the reload counts: a good file must load
        // without a line in the trace.
        Trace::Capture trace;
        EXPECT_EQ(LocalStore::open("Tarnhollow")->get("version"), "1.0.0") << what;
        EXPECT_TRUE(trace.lines().empty()) << what;
    }
    // A file that must not be saved over: flush and clear refuse, and it stays as it was.
    void expectProtected(const std::string& what, const std::string& because) {
        // Callers do not restart after openEmpty, so this is the same store that opened empty and
        // still carries its refusal.
        auto store = LocalStore::open("Tarnhollow");
        store->set("version", "1.0.0");
        const std::string refusal = "Local store Tarnhollow is not saved over its file, which " + because + ".";
        EXPECT_EQ(failureOf([&] { store->flush(); }), refusal) << what;
        EXPECT_EQ(failureOf([&] { store->clear(); }), refusal) << what;
        // The refused clear must leave the values in memory alone too, not only the file.
        EXPECT_EQ(store->get("version"), "1.0.0") << what;
        EXPECT_EQ(LocalStore::open("Tarnhollow"), store) << what;  // the run keeps its refusal
        // Had a write been queued in spite of the refusal, it would be finished here, before the
        // caller looks at the file.
        LocalStore::waitForPendingWrites();
    }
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
    // Keys keep the order in which they were set, whether they came through the store or through
    // its record.
    EXPECT_EQ(store->data()->keys(), (std::vector<std::string>{"save", "version", "extra"}));

    EXPECT_TRUE(store->remove("version"));
    // The result tells whether the key was there, so removing it a second time gives false.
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
    // No temporary file may be left once the write is done; the lock file stays beside the store.
    EXPECT_EQ(namesStartingWith("Tarnhollow"), (std::vector<std::string>{"Tarnhollow.store", "Tarnhollow.store.lock"}));

    restart();
    auto reloaded = LocalStore::open("Tarnhollow");
    // A different object shows that the restart dropped the open store, so the values below come
    // from the file and not from memory.
    EXPECT_NE(reloaded, store);
    EXPECT_EQ(reloaded->data()->keys(), (std::vector<std::string>{"save", "version", "nested"}));
    EXPECT_EQ(reloaded->get("save").bytes()->text(), "bytes of the game");
    EXPECT_EQ(reloaded->get("version"), "1.0.0");
    EXPECT_EQ(reloaded->get("nested"), store->get("nested"));
}

// Spells the file out byte by byte, so a change of layout, byte order or encoding shows here even
// while writer and reader still agree with each other. The header takes 16 bytes, four each for
// mark, version, payload length and checksum.
TEST_F(LocalStoreTest, TheFileIsAHeaderAndTheRecordAsAmf3) {
    auto store = LocalStore::open("Tarnhollow");
    store->set("k", 1);
    store->flush();
    LocalStore::waitForPendingWrites();
    EXPECT_EQ(readFile(fileOf("Tarnhollow")), (Bytes{'Z', 'V', 'L', 'S',                      // mark
                                                     0x01, 0x00, 0x00, 0x00,                  // version 1
                                                     0x08, 0x00, 0x00, 0x00,                  // 8 bytes of payload
                                                     0x27, 0xE7, 0x2B, 0xFF,                  // their CRC-32
                                                     0x0A, 0x0B, 0x01, 0x03, 'k', 0x04, 0x01, 0x01}));
}

TEST_F(LocalStoreTest, TheNewestOfManyFlushesIsTheOneOnDisk) {
    auto store = LocalStore::open("Tarnhollow");
    // Nothing waits between the flushes, so writes may pile up. Only the outcome is checked: the
    // file must hold 200, the value at the last flush, whatever became of the earlier ones.
    for (int count = 1; count <= 200; ++count) {
        store->set("count", count);
        store->flush();
    }
    store->set("count", 999);  // not flushed
    LocalStore::waitForPendingWrites();
    restart();
    EXPECT_EQ(LocalStore::open("Tarnhollow")->get("count"), 200);
}

TEST_F(LocalStoreTest, TemporaryFilesLeftByAKilledWriterGoAndOthersStay) {
    writeStore("Tarnhollow", Value::newRecord({{"version", "1.0.0"}, {"save", "last flushed"}}));
    // Only the first name is a temporary file of this store, with 16 hex digits after tmp-. The
    // second has 15 digits, the third belongs to Other and the last goes on after the digits, so
    // these three must survive.
    for (const char* name : {"Tarnhollow.store.tmp-0123456789abcdef", "Tarnhollow.store.tmp-0123456789abcde",
                             "Other.store.tmp-0123456789abcdef", "Tarnhollow.store.tmp-0123456789abcdef.store"}) {
        writeFile(root / name, {0x0A, 0x0B, 0x01, 0x09});
    }
    EXPECT_EQ(LocalStore::open("Tarnhollow")->get("save"), "last flushed");
    EXPECT_EQ(namesStartingWith("Tarnhollow.store.tmp-"),
              (std::vector<std::string>{"Tarnhollow.store.tmp-0123456789abcde",
                                        "Tarnhollow.store.tmp-0123456789abcdef.store"}));
    EXPECT_TRUE(std::filesystem::exists(root / "Other.store.tmp-0123456789abcdef"));
}

TEST_F(LocalStoreTest, ADamagedFileIsKeptAsideAndTheStoreOpensEmpty) {
    const Bytes good = LocalStoreFormat::encode(Value::newRecord({{"version", "1.0.0"}, {"save", "x"}}).record());
    const std::size_t payload = good.size() - LocalStoreFormat::HEADER_SIZE;
    // XOR flips just the bits set in flip, so the rest of the file stays good: 0x03 at offset 4
    // turns version 1 into 2.
    auto changed = [&](std::size_t offset, std::uint8_t flip) {
        Bytes bytes = good;
        bytes[offset] ^= flip;
        return bytes;
    };
    Bytes longer = good;
    longer.insert(longer.end(), {0, 0, 0});
    struct Case {
        const char* what;
        Bytes bytes;
        std::string fault;  // the start of it
    };
    // Each fault names the check that must catch the file. Flipping the lowest length bit moves
    // the length by one, in a direction that depends on its parity: 26 would become 27 and the
    // file look truncated, while 27 would become 26 and leave one trailing byte. The checksum
    // faults stop at the opening bracket, so the details after it are not compared. The last two
    // payloads sit behind a good header, so only decoding them can fail.
    const Case cases[] = {
        {"an empty file", {}, "The store file ends inside its header, after 0 of 16 bytes."},
        {"a short file", {0xFF, 0x00, 0x13, 0x37}, "The store file ends inside its header, after 4 of 16 bytes."},
        {"bare AMF3", amf3::Encoder::encode(Value::newRecord({{"version", "1.0.0"}, {"save", "x"}})),
         "The store file lacks its mark."},
        {"a flipped mark", changed(1, 0x20), "The store file lacks its mark."},
        {"another version", changed(4, 0x03), "The store file is of format version 2; this program reads 1."},
        {"a truncated payload", Bytes(good.begin(), good.end() - 1),
         "The store file is truncated: its payload has " + std::to_string(payload - 1) + " of " +
             std::to_string(payload) + " bytes."},
        {"trailing bytes", longer, "The store file has trailing bytes after its payload (3)."},
        {"a flipped payload byte", changed(LocalStoreFormat::HEADER_SIZE + payload / 2, 0x01),
         "The store file's payload fails its checksum ("},
        {"a flipped checksum bit", changed(15, 0x80), "The store file's payload fails its checksum ("},
        {"a flipped length bit", changed(8, 0x01),
         payload % 2 == 0 ? "The store file is truncated: its payload has " + std::to_string(payload) + " of " +
                                std::to_string(payload + 1) + " bytes."
                          : std::string("The store file has trailing bytes after its payload (1).")},
        {"a payload that is no record", framed(amf3::Encoder::encode(Value(12))),
         "The store file's payload is not a record."},
        {"a payload that is no AMF3", framed({0x12}), "AMF3 unknown marker 0x12 at byte 0."},
    };
    const std::string kept = (root / "Tarnhollow.store.corrupt").string();
    for (const auto& c : cases) {
        restart();
        // Removes the kept copy of the case before; with it still there, this file would be kept
        // under a numbered name instead of the one in kept.
        for (const auto& name : namesStartingWith("Tarnhollow")) std::filesystem::remove(root / name);
        writeFile(fileOf("Tarnhollow"), c.bytes);

        const auto lines = openEmpty(c.what);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        const std::string start = "Local store Tarnhollow is damaged (" + c.fault;
        EXPECT_EQ(lines[0].substr(0, start.size()), start) << lines[0];
        const std::string end = "); its file is kept as " + kept + ". It opens empty.";
        // Compares the tail of the line; min keeps the start position from wrapping below zero
        // when the line is shorter than the expected end.
        EXPECT_EQ(lines[0].substr(lines[0].size() - std::min(end.size(), lines[0].size())), end) << lines[0];
        // The file is moved and not copied: its old name is free again, and the new one holds the
        // same damaged bytes.
        EXPECT_FALSE(std::filesystem::exists(fileOf("Tarnhollow"))) << c.what;
        EXPECT_EQ(readFile(kept), c.bytes) << c.what;
        expectSavesAgain(c.what);
    }
}

// Peak resident memory of this process, in bytes.
std::size_t peakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The number follows the six characters of the label and is in kB, so 2048 kB gives
        // 2097152 bytes. stoul skips the blanks before it and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    }
    // Reached when the status file cannot be opened or has no such line.
    return 0;
}

TEST_F(LocalStoreTest, AFileFarLargerThanAnyStoreIsKeptAsideUnread) {
    writeFile(fileOf("Tarnhollow"), {'Z', 'V', 'L', 'S'});
    // 300 << 20 is 314572800 bytes. The limit of 16777232 is the 16777216 bytes a store may hold
    // plus the 16 of the header.
    std::filesystem::resize_file(fileOf("Tarnhollow"), std::uintmax_t{300} << 20);  // sparse: no disk used
    const std::size_t peakBefore = peakMemory();
    const auto lines = openEmpty("300 MB");
    // Loading the whole file would take some 300 MiB; the bound of 64 MiB leaves room for ordinary
    // allocations.
    EXPECT_LT(peakMemory() - peakBefore, std::size_t{64} << 20);
    EXPECT_EQ(lines, std::vector<std::string>{"Local store Tarnhollow is damaged (The store file " +
                                              fileOf("Tarnhollow").string() +
                                              " is larger than any store (the limit is 16777232 bytes).); its file "
                                              "is kept as " +
                                              (root / "Tarnhollow.store.corrupt").string() + ". It opens empty."});
    // The full size shows that the file was moved as it was and not cut down.
    EXPECT_EQ(std::filesystem::file_size(root / "Tarnhollow.store.corrupt"), std::uintmax_t{300} << 20);
    expectSavesAgain("300 MB");
}

TEST_F(LocalStoreTest, AFileThatCannotBeReadIsReportedAndNeverSavedOver) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string reason;
    };
    const std::string path = fileOf("Tarnhollow").string();
    // In both cases the contents cannot be reached, so nothing tells whether they are good. The
    // store must therefore leave the path alone instead of moving it aside as damaged.
    const Case cases[] = {
        {"a folder in its place", [&] { std::filesystem::create_directory(fileOf("Tarnhollow")); },
         "Cannot read " + path + ": it is not a regular file"},
        {"a link to itself", [&] { std::filesystem::create_symlink(fileOf("Tarnhollow"), fileOf("Tarnhollow")); },
         "Cannot open " + path + ": Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        restart();
        // Clears the path for the next case; a link is removed itself and not followed.
        std::filesystem::remove_all(fileOf("Tarnhollow"));
        c.make();
        EXPECT_EQ(openEmpty(c.what), std::vector<std::string>{"Local store Tarnhollow could not be read (" + c.reason +
                                                              "). It opens empty and is not saved over its file."});
        expectProtected(c.what, "could not be read");
        // symlink_status looks at the link itself; following it would run into the loop and throw.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(fileOf("Tarnhollow")))) << c.what;
        EXPECT_TRUE(namesStartingWith("Tarnhollow.store.corrupt").empty()) << c.what;
    }
}

// Drops the right to read other users' files for one scope: a process running as root takes the
// identity of nobody, whom file permissions bind. Nothing changes for a process that is not root.
class WithoutPrivileges {
public:
    explicit WithoutPrivileges(const std::filesystem::path& folder) {
        // Permissions already bind a process that is not root, so dropped_ stays false and the
        // destructor has nothing to undo.
        if (::geteuid() != 0) return;
        // Must come before the switch: the folder from mkdtemp is open to its owner alone, and
        // nobody could neither enter it nor change its mode.
        std::filesystem::permissions(folder, std::filesystem::perms::all);  // nobody works in it too
        // Changes only the effective user, which leaves the process able to return to root in the
        // destructor.
        dropped_ = ::seteuid(NOBODY) == 0;
    }
    // The end of a copy's life would take root back while the first object's scope still runs.
    WithoutPrivileges(const WithoutPrivileges&) = delete;
    WithoutPrivileges& operator=(const WithoutPrivileges&) = delete;
    ~WithoutPrivileges() {
        // Ends the whole run if root cannot be regained, since later tests would otherwise run as
        // the wrong user.
        if (dropped_ && ::seteuid(0) != 0) std::abort();
    }
    // Asks for the effective user and not for dropped_, so it is also true for a process that was
    // never root, and false when the switch failed.
    bool bound() const { return ::geteuid() != 0; }

private:
    static constexpr uid_t NOBODY = 65534;
    bool dropped_ = false;
};

TEST_F(LocalStoreTest, AFileWithoutReadPermissionIsReportedAndNeverSavedOver) {
    writeStore("Tarnhollow", Value::newRecord({{"version", "1.0.0"}, {"save", "the player's game"}}));
    const Bytes original = readFile(fileOf("Tarnhollow"));
    std::filesystem::permissions(fileOf("Tarnhollow"), std::filesystem::perms::none);
    {
        WithoutPrivileges unprivileged(root);
        // As root the open would succeed and the test would prove nothing. The skip returns from
        // the test body, which destroys unprivileged on the way.
        if (!unprivileged.bound()) GTEST_SKIP() << "this process cannot give up reading every file";
        EXPECT_EQ(openEmpty("no permission"),
                  std::vector<std::string>{"Local store Tarnhollow could not be read (Cannot open " +
                                           fileOf("Tarnhollow").string() +
                                           ": Permission denied). It opens empty and is not saved over its file."});
        expectProtected("no permission", "could not be read");
    }
    EXPECT_EQ(readFile(fileOf("Tarnhollow")), original);
    EXPECT_TRUE(namesStartingWith("Tarnhollow.store.corrupt").empty());

    // Once it can be read again, the next run loads it.
    std::filesystem::permissions(fileOf("Tarnhollow"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A refusal lasts as long as the run, so the store has to be forgotten even though its file is
    // readable now.
    restart();
    EXPECT_EQ(LocalStore::open("Tarnhollow")->get("save"), "the player's game");
}

TEST_F(LocalStoreTest, ADamagedFileNeverReplacesWhatHoldsItsCorruptName) {
    // Five bytes end inside the 16-byte header, which is enough to count as damaged.
    const Bytes damaged{'Z', 'V', 'L', 'S', 9};
    writeFile(fileOf("Tarnhollow"), damaged);
    // A folder and a file hold the first two names, so the search must go on to -3. The folder
    // shows that whatever holds a name makes it taken, not just a regular file.
    std::filesystem::create_directory(root / "Tarnhollow.store.corrupt");
    writeFile(root / "Tarnhollow.store.corrupt-2", {'e', 'a', 'r', 'l', 'i', 'e', 'r'});
    const auto lines = openEmpty("taken names");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("its file is kept as " + (root / "Tarnhollow.store.corrupt-3").string() + "."),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(readFile(root / "Tarnhollow.store.corrupt-3"), damaged);
    EXPECT_EQ(readFile(root / "Tarnhollow.store.corrupt-2"), (Bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
    EXPECT_TRUE(std::filesystem::is_directory(root / "Tarnhollow.store.corrupt"));
    expectSavesAgain("taken names");
}

TEST_F(LocalStoreTest, ADamagedFileThatCannotBeKeptAsideIsNeverSavedOver) {
    const Bytes damaged{'Z', 'V', 'L', 'S', 9};
    writeFile(fileOf("Tarnhollow"), damaged);
    writeFile(root / "Tarnhollow.store.corrupt", {});
    // The plain name counts as the first copy, so the numbers start at 2. With the 1000 names
    // given in the message below, this loop makes 999 files and none is left free.
    for (int copy = 2; copy <= LocalStoreFile::MAXIMUM_CORRUPT_COPIES; ++copy) {
        writeFile(root / ("Tarnhollow.store.corrupt-" + std::to_string(copy)), {});
    }
    EXPECT_EQ(openEmpty("every name taken"),
              std::vector<std::string>{
                  "Local store Tarnhollow is damaged and could not be kept aside (The store file ends inside its "
                  "header, after 5 of 16 bytes. Cannot move aside " +
                  fileOf("Tarnhollow").string() +
                  ": its 1000 corrupt names are taken). It opens empty and is not saved over its file."});
    // With no copy kept, the damaged file is the only one there is, so saving is refused just as
    // for a file that cannot be read.
    expectProtected("every name taken", "is damaged and could not be kept aside");
    EXPECT_EQ(readFile(fileOf("Tarnhollow")), damaged);
}

TEST_F(LocalStoreTest, AFailedWriteIsTracedAsItFailsAndTheValuesStayInTheStore) {
    auto store = LocalStore::open("Tarnhollow");
    store->set("version", "1.0.0");
    // A folder in place at the open would make the store refuse to flush. Made now, it lets the
    // flush go ahead and the writer's rename fail.
    std::filesystem::create_directory(fileOf("Tarnhollow"));  // after the store was read
    Trace::Capture trace;
    // flush returns before the outcome of the write is known, so the failure can show only in the
    // trace.
    EXPECT_EQ(store->flush(), "flushed");
    LocalStoreWriter::instance().waitUntilIdle();  // the writer's own wait: nothing of the store runs
    ASSERT_EQ(trace.lines().size(), 1u);
    const std::string& line = trace.lines()[0];
    const std::string start = "Unable to flush shared object: Cannot rename " + (root / "Tarnhollow.store.tmp-").string();
    EXPECT_EQ(line.substr(0, start.size()), start) << line;
    // The expected ending is 16 characters long; the rest of the temporary file's name, which
    // comes before it, is not compared.
    EXPECT_EQ(line.substr(line.size() - 16), ": Is a directory") << line;
    // The failed rename must not leave its temporary file behind.
    EXPECT_TRUE(namesStartingWith("Tarnhollow.store.tmp-").empty());
    EXPECT_EQ(store->get("version"), "1.0.0");
}

TEST_F(LocalStoreTest, AValueTheFileCannotHoldFailsTheFlushAndWritesNothing) {
    Value cycle = Value::newList();
    cycle.list()->push_back(cycle);
    struct Case {
        const char* what;
        Value value;
        std::string message;
    };
    // The numbers follow from the encoding. The record is object 0 and the list object 1; 3 bytes
    // open the record, 6 hold the key, 3 open the list and 1 marks the inner list, which puts the
    // reference at byte 13. 17 MiB are 17825792 bytes, and 15 more for the record, the key and the
    // array's marker and length make 17825807.
    const Case cases[] = {
        {"an object", Value(std::make_shared<Object>()), "AMF3 cannot encode an object of class Object."},
        {"a list inside itself", cycle, "AMF3 cyclic reference to object 1 at byte 13."},
        {"17 MiB", Value(std::make_shared<ByteArray>(Bytes(std::size_t{17} << 20))),
         "A local store holds at most 16777216 bytes; this one needs 17825807."},
    };
    for (const auto& c : cases) {
        restart();
        auto store = LocalStore::open("Tarnhollow");
        store->set("value", c.value);
        // Unlike a failed write, these faults are thrown by flush itself, so the caller learns of
        // them at once and no file appears.
        EXPECT_EQ(failureOf([&] { store->flush(); }), c.message) << c.what;
        LocalStore::waitForPendingWrites();
        EXPECT_FALSE(std::filesystem::exists(fileOf("Tarnhollow"))) << c.what;
        store->remove("value");
    }
    cycle.list()->clear();  // break the cycle so that the test leaks nothing
}

TEST_F(LocalStoreTest, ClearEmptiesTheStoreAndDeletesItsFile) {
    auto store = LocalStore::open("Tarnhollow");
    store->set("save", "x");
    store->flush();
    // Follows the flush without a wait, so the deletion must win even if that write is still
    // pending.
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

TEST_F(LocalStoreTest, UnsafeStoreNamesAreRefused) {
    // The last name is given with its length of 3, because the bare literal would end at the null
    // character and test only its first letter.
    for (const std::string& name : {std::string(""), std::string("."), std::string(".."), std::string("a/b"),
                                   std::string("/etc/passwd"), std::string("../outside"), std::string("a\0b", 3)}) {
        EXPECT_THROW(LocalStore::open(name), ArgumentError) << name;
    }
    // Odd but single file names stay inside the root folder.
    for (const std::string name : {"..hidden", "my save", "a.b", "x.store.tmp-0123456789abcdef"}) {
        auto store = LocalStore::open(name);
        store->set("k", 1);
        store->flush();
    }
    LocalStore::waitForPendingWrites();
    for (const std::string name : {"..hidden", "my save", "a.b", "x.store.tmp-0123456789abcdef"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(fileOf(name))) << name;
    }
    // Opening x takes nothing of the store whose name looks like its temporary file.
    LocalStore::open("x");
    // That store's file goes on with .store after the 16 digits, which is what tells it apart from
    // a temporary file of x.
    EXPECT_TRUE(std::filesystem::is_regular_file(fileOf("x.store.tmp-0123456789abcdef")));
}

// Sets or unsets an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied, since the pointer from getenv may not survive the change made
        // next.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // An empty old_ means that the variable was not set. That differs from a variable set to
        // an empty text, so it is unset again and not set to "".
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as the literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(LocalStoreRootTest, TheDefaultRootFollowsTheUsersDataFolder) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME counts; an unset, empty or relative one falls back to
    // .local/share under HOME.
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
        // This test sets no root folder, and the fixture's TearDown resets the one it set, so
        // rootFolder() must give the default and follow the environment anew in each round.
        EXPECT_EQ(LocalStore::rootFolder(), std::filesystem::path(c.expected));
    }
}

}  // namespace
}  // namespace runtime
