// Processes that save one store in a loop and are killed at random moments, alone or two at a time, as a
// crash or a second running copy of the program would: the store always loads the last whole save.
//
// The short form runs in CI; scripts/store-stress runs the long one (ZV_STORE_KILLS, ZV_STORE_RACE_ROUNDS).
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/data/LocalStore.h"
#include "runtime/data/LocalStoreFile.h"
#include "runtime/data/LocalStoreFixture.h"
#include "runtime/data/LocalStoreFormat.h"

namespace runtime {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Exit codes of a saving child that found a fault; a child that found none only ever dies killed.
constexpr int FOUND_A_TORN_STORE = 10;
constexpr int COULD_NOT_SAVE = 11;
// Big enough that a kill often lands inside a write.
constexpr std::size_t SAVE_SIZE = std::size_t{256} << 10;

int repetitions(const char* variable, int shortForm) {
    const char* value = std::getenv(variable);
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : shortForm;
}

// One save, as a child reports it once it is on disk: which child wrote it and its number.
struct Save {
    std::uint32_t writer = 0;
    std::uint32_t count = 0;
    friend bool operator==(const Save&, const Save&) = default;
};

std::uint8_t saveByte(Save save, std::size_t index) {
    return static_cast<std::uint8_t>(save.writer * 31 + save.count * 7 + index);
}

RecordPtr recordOf(Save save) {
    Bytes bytes(SAVE_SIZE);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = saveByte(save, i);
    return Value::newRecord({{"writer", save.writer}, {"count", save.count},
                             {"save", Value(std::make_shared<ByteArray>(std::move(bytes)))}})
        .record();
}

// The save a record holds, when it is one whole save.
std::optional<Save> saveIn(const ValueRecord& record) {
    const Value bytes = record.get("save");
    if (!record.get("writer").isWholeNumber() || !record.get("count").isWholeNumber() || !bytes.isBytes()) {
        return std::nullopt;
    }
    const Save save{static_cast<std::uint32_t>(record.get("writer").number()),
                    static_cast<std::uint32_t>(record.get("count").number())};
    const auto& held = bytes.bytes()->bytes();
    if (held.size() != SAVE_SIZE) return std::nullopt;
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (held[i] != saveByte(save, i)) return std::nullopt;
    }
    return save;
}

// The child's life: as the game does, read the store, then save the next state; report each save while
// still holding the lock, so that the reports come in the order of the saves.
[[noreturn]] void saveInALoop(const std::filesystem::path& path, Save save, int report) {
    try {
        const LocalStoreFile file(path);
        for (;; ++save.count) {
            {
                const LocalStoreFile::Lock lock = file.lock();
                file.removeStaleTemporaries(lock);
                if (const auto bytes = file.read(lock, LocalStoreFormat::MAXIMUM_FILE_SIZE)) {
                    if (!saveIn(*LocalStoreFormat::decode(*bytes))) ::_exit(FOUND_A_TORN_STORE);
                }
            }
            const Bytes bytes = LocalStoreFormat::encode(recordOf(save));
            const LocalStoreFile::Lock lock = file.lock();
            file.replace(bytes, lock);
            if (::write(report, &save, sizeof save) != sizeof save) ::_exit(COULD_NOT_SAVE);
        }
    } catch (const FormatError&) {
        ::_exit(FOUND_A_TORN_STORE);
    } catch (...) {
        ::_exit(COULD_NOT_SAVE);
    }
}

class LocalStoreCrashTest : public LocalStoreFixture {
protected:
    std::mt19937 random_{std::random_device{}()};
    int reportsRead_ = -1;
    int reportsWritten_ = -1;
    std::vector<Save> reports_;
    std::vector<pid_t> children_;

    void SetUp() override {
        LocalStoreFixture::SetUp();
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        reportsRead_ = ends[0];
        reportsWritten_ = ends[1];
    }
    void TearDown() override {
        // A failed assertion leaves the children saving.
        while (!children_.empty()) kill(children_.back());
        ::close(reportsRead_);
        ::close(reportsWritten_);
        LocalStoreFixture::TearDown();
    }

    pid_t startSaving(Save first) {
        LocalStore::waitForPendingWrites();  // no lock of this process may be inherited
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        if (child == 0) {
            // Dies with the test, whatever ends it.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(COULD_NOT_SAVE);
            saveInALoop(fileOf("Tarnhollow"), first, reportsWritten_);
        }
        children_.push_back(child);
        return child;
    }
    // Collects reports for up to that long.
    void collectReports(std::chrono::microseconds duration) {
        const auto end = std::chrono::steady_clock::now() + duration;
        for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
            pollfd ready{reportsRead_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
            if (::poll(&ready, 1, static_cast<int>(left)) > 0) readReport();
        }
    }
    void readReport() {
        Save save;
        if (::read(reportsRead_, &save, sizeof save) == sizeof save) reports_.push_back(save);
    }
    // Kills the child at once and tells how it ended.
    std::string kill(pid_t child) {
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::erase(children_, child);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return "killed";
        if (WIFEXITED(status) && WEXITSTATUS(status) == FOUND_A_TORN_STORE) return "found a torn store";
        if (WIFEXITED(status) && WEXITSTATUS(status) == COULD_NOT_SAVE) return "could not save";
        return "ended with status " + std::to_string(status);
    }
    void drainReports() {
        for (pollfd ready{reportsRead_, POLLIN, 0}; ::poll(&ready, 1, 0) > 0;) readReport();
    }
    std::chrono::microseconds randomDelay(int maximumMs) {
        return std::chrono::microseconds(std::uniform_int_distribution<int>(0, maximumMs * 1000)(random_));
    }
    bool temporaryLeft() const { return !namesStartingWith("Tarnhollow.store.tmp-").empty(); }
    // The store as the next run of the program loads it; none when it is missing or not a whole save.
    std::optional<Save> loadInTheNextRun() {
        restart();
        Trace::Capture trace;
        auto store = LocalStore::open("Tarnhollow");
        EXPECT_TRUE(trace.lines().empty()) << trace.lines()[0];
        return store->data()->empty() ? std::optional(Save{}) : saveIn(*store->data());
    }
    // The last save reported, or the one after it, which a writer killed between its save and its
    // report leaves on disk.
    bool isTheLastWholeSave(Save loaded, const std::map<std::uint32_t, std::uint32_t>& lastCount) const {
        if (!reports_.empty() && loaded == reports_.back()) return true;
        if (reports_.empty() && loaded == Save{}) return true;
        auto last = lastCount.find(loaded.writer);
        return last != lastCount.end() && loaded.count == last->second + 1;
    }
    // Every writer's last reported count, for writers 1 and 2.
    std::map<std::uint32_t, std::uint32_t> lastCounts() const {
        std::map<std::uint32_t, std::uint32_t> last{{1, 0}, {2, 0}};
        for (const Save& save : reports_) last[save.writer] = save.count;
        return last;
    }
};

TEST_F(LocalStoreCrashTest, AWriterKilledAtRandomLeavesTheLastWholeSave) {
    const int kills = repetitions("ZV_STORE_KILLS", 20);
    int midWrite = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = startSaving(Save{1, lastCounts()[1] + 1});
        collectReports(randomDelay(40));
        ASSERT_EQ(this->kill(child), "killed") << "kill " << kill;
        drainReports();
        if (temporaryLeft()) ++midWrite;
        const std::optional<Save> loaded = loadInTheNextRun();
        ASSERT_TRUE(loaded) << "kill " << kill << ": the store holds no whole save";
        ASSERT_TRUE(isTheLastWholeSave(*loaded, lastCounts()))
            << "kill " << kill << ": loaded save " << loaded->count << ", last reported "
            << (reports_.empty() ? 0 : reports_.back().count);
        EXPECT_FALSE(temporaryLeft());
    }
    EXPECT_TRUE(namesStartingWith("Tarnhollow.store.corrupt").empty());
    std::cout << kills << " kills, " << midWrite << " inside a write, " << reports_.size() << " saves\n";
}

TEST_F(LocalStoreCrashTest, TwoWritersKilledAtRandomNeverTearTheStoreNorEachOthersWrites) {
    const int rounds = repetitions("ZV_STORE_RACE_ROUNDS", 20);
    int midWrite = 0;
    for (int round = 0; round < rounds; ++round) {
        auto last = lastCounts();
        pid_t writers[] = {startSaving(Save{1, last[1] + 1}), startSaving(Save{2, last[2] + 1})};
        if (std::uniform_int_distribution<int>(0, 1)(random_) == 1) std::swap(writers[0], writers[1]);
        collectReports(randomDelay(30));
        ASSERT_EQ(kill(writers[0]), "killed") << "round " << round;
        // A third reader while the other writer goes on: it finds a whole save, never the other's file.
        restart();
        {
            Trace::Capture trace;
            auto store = LocalStore::open("Tarnhollow");
            EXPECT_TRUE(trace.lines().empty()) << "round " << round << ": " << trace.lines()[0];
            EXPECT_TRUE(store->data()->empty() || saveIn(*store->data())) << "round " << round;
        }
        collectReports(randomDelay(10));
        ASSERT_EQ(kill(writers[1]), "killed") << "round " << round;
        drainReports();
        if (temporaryLeft()) ++midWrite;
        const std::optional<Save> loaded = loadInTheNextRun();
        ASSERT_TRUE(loaded) << "round " << round << ": the store holds no whole save";
        ASSERT_TRUE(isTheLastWholeSave(*loaded, lastCounts()))
            << "round " << round << ": loaded writer " << loaded->writer << " save " << loaded->count;
    }
    EXPECT_TRUE(namesStartingWith("Tarnhollow.store.corrupt").empty());
    std::cout << rounds << " rounds of two writers, " << midWrite << " ending inside a write, " << reports_.size()
              << " saves\n";
}

}  // namespace
}  // namespace runtime
