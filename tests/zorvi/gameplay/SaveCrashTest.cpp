// A program that saves the game in a loop, killed with SIGKILL at a random moment, again and again, as a
// crash or a flat battery would: the store always loads the last whole save, never a torn one.
//
// CI runs 20 kills; the full run is
//   ZV_SAVE_KILLS=100 <build>/tests/zorvi_tests --gtest_filter='SaveCrashTest.*'
// The saving program is this test binary again, started for the one test that only such a child runs.
#include "zorvi/gameplay/Save.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Tavik/ManagedObjectContext.h"
#include "Tavik/ManagedValue.h"
#include "runtime/data/LocalStore.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"

namespace zorvi::gameplay {
namespace {

using model::Game;

constexpr const char* LOCATION = "CrashSave";
// Set for the child: the store folder and the descriptor it reports its saves on.
constexpr const char* CHILD_FOLDER = "ZV_SAVE_CRASH_FOLDER";
constexpr const char* CHILD_REPORT = "ZV_SAVE_CRASH_REPORT";

int kills() {
    const char* value = std::getenv("ZV_SAVE_KILLS");
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : 20;
}

// The number of held items that save number n has, so that a save torn between two numbers shows.
int itemsOfSave(std::int64_t n) { return static_cast<int>(n % 7) + 1; }

// A tree shaped like a late game: thirteen scenes of fifteen children, a stack of three.
std::shared_ptr<Game> lateGame(const Tavik::ManagedObjectContextPtr& context) {
    auto game = context->createManagedObject<Game>();
    game->dialogManager(context->createManagedObject<model::DialogManager>());
    auto language = context->createManagedObject<model::Language>();
    language->names()->push_back("English");
    game->language(language);
    game->inventory(context->createManagedObject<model::Inventory>());
    auto navigator = context->createManagedObject<model::SceneNavigator>();
    for (int s = 0; s < 13; ++s) {
        auto scene = context->createManagedObject<model::Scene>();
        scene->name("Scene" + std::to_string(s + 1));
        for (int c = 0; c < 15; ++c) {
            std::shared_ptr<Tavik::ManagedObject> child;
            if (c % 5 == 4) {
                auto hotSpot = context->createManagedObject<model::HotSpot>();
                hotSpot->name("area" + std::to_string(c));
                scene->hotSpots()->push(hotSpot);
                child = hotSpot;
            } else {
                auto object = context->createManagedObject<model::SceneObject>();
                object->name("object" + std::to_string(c));
                object->asset(*scene->name() + "Object");
                object->x(c * 70.5);
                scene->objects()->push(object);
                child = object;
            }
            scene->childrenOrder()->push(child->contextId());
        }
        navigator->scenes()->push(scene);
    }
    for (int depth = 0; depth < 3; ++depth) {
        navigator->sceneStack()->push(navigator->scenes()->objectAt(depth * 4)->contextId());
        navigator->sceneAnimations()->push(std::make_shared<Tavik::ManagedValue>(depth > 0));
    }
    game->sceneNavigator(navigator);
    return game;
}

// The child's life: save number 1, 2, 3 ... and report each once it is on disk.
TEST(SaveCrashChild, SavesInALoop) {
    const char* folder = std::getenv(CHILD_FOLDER);
    const char* report = std::getenv(CHILD_REPORT);
    if (folder == nullptr || report == nullptr) GTEST_SKIP() << "only the crash test's saving child runs this";
    runtime::LocalStore::setRootFolder(folder);
    auto context = std::make_shared<Tavik::ManagedObjectContext>();
    auto game = lateGame(context);
    const int descriptor = std::atoi(report);
    for (std::int64_t n = 1;; ++n) {
        game->addSharedData("save", static_cast<double>(n));
        auto& items = *game->inventory()->items();
        while (items.length() > itemsOfSave(n)) items.pop();
        while (items.length() < itemsOfSave(n)) {
            auto item = context->createManagedObject<model::Item>();
            item->name("Item" + std::to_string(items.length()));
            items.push(item);
        }
        Save::createGameSave(*game, LOCATION);
        runtime::LocalStore::waitForPendingWrites();
        if (::write(descriptor, &n, sizeof n) != sizeof n) ::_exit(1);
    }
}

class SaveCrashTest : public ::testing::Test {
protected:
    std::filesystem::path folder;
    std::mt19937 random{std::random_device{}()};

    void SetUp() override {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "SaveCrashTest-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        runtime::LocalStore::setRootFolder({});
        std::filesystem::remove_all(folder);
    }

    // Starts the saving child, lets it save for a random while once it has saved once, kills it; the
    // number of its last save reported on disk, 0 when it reported none.
    std::int64_t runAndKill() {
        int ends[2];
        if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
        // Everything the child needs is made before the fork: between fork and exec only system calls.
        std::vector<std::string> environment{std::string(CHILD_FOLDER) + "=" + folder.string(),
                                             std::string(CHILD_REPORT) + "=" + std::to_string(ends[1])};
        for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string program = "zorvi_tests";
        std::string filter = "--gtest_filter=SaveCrashChild.SavesInALoop";
        char* argv[] = {program.data(), filter.data(), nullptr};
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ends[0]);
            ::execve("/proc/self/exe", argv, envp.data());
            ::_exit(127);
        }
        ::close(ends[1]);
        std::int64_t last = 0;
        if (::read(ends[0], &last, sizeof last) == sizeof last) {
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (std::int64_t n = 0; ::read(ends[0], &n, sizeof n) == sizeof n;) last = n;
        ::close(ends[0]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
        return last;
    }
};

TEST_F(SaveCrashTest, AKilledSaverAlwaysLeavesItsLastWholeSave) {
    const int rounds = kills();
    int newerThanReported = 0;
    std::int64_t saves = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::int64_t reported = runAndKill();
        ASSERT_GT(reported, 0) << "round " << round << ": the child never saved";
        saves += reported;
        // As the next run of the program reads it.
        runtime::LocalStore::setRootFolder(folder);
        ASSERT_TRUE(Save::hasGameSave(LOCATION)) << "round " << round;
        auto context = std::make_shared<Tavik::ManagedObjectContext>();
        auto loaded = context->createManagedObject<Game>();
        ASSERT_NO_THROW(Save::loadGameSave(*loaded, LOCATION)) << "round " << round;
        const auto n = static_cast<std::int64_t>(loaded->getSharedData("save").toNumber());
        // The save reported last, or the next one when the kill came after its write and before its report.
        EXPECT_TRUE(n == reported || n == reported + 1) << "round " << round << ": loaded " << n << ", reported " << reported;
        EXPECT_EQ(loaded->inventory()->items()->length(), itemsOfSave(n)) << "round " << round;
        EXPECT_EQ(loaded->sceneNavigator()->scenes()->length(), 13) << "round " << round;
        newerThanReported += n == reported + 1;
    }
    std::cout << rounds << " kills after " << saves << " saves: every load was the last whole save (" << newerThanReported
              << " one newer than reported).\n";
}

}  // namespace
}  // namespace zorvi::gameplay
