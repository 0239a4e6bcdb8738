/*
 * Walks a script once while a recorder gathers the distinct stores it can leave on the disk, then
 * puts each store under a fresh program and walks on to the end. The player reports touches and
 * frames to the recorder, which saves, reads the file back and passes the bytes to the run. record
 * has to come before finishAll, which goes through the stores gathered so far.
 */
#include "play/EveryStep.h"

#include <fstream>
#include <iterator>

#include "play/Program.h"
#include "play/Walker.h"
#include "runtime/data/LocalStore.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/model/Game.h"
#include "zorvi/view/base/GameView.h"

namespace play {

namespace {

// A file that cannot be opened gives no bytes, and EveryStep::keep drops an empty store.
std::vector<std::uint8_t> readFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return {};
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace

// Saves at every moment of the walk, and keeps each store that differs from those kept.
class EveryStep::Recorder : public Player::Observer {
public:
    explicit Recorder(EveryStep& run) : run_(run) {}

    void afterTouch(Player& player) override { moment(player, false); }

    void afterFrame(Player& player) override {
        const auto game = player.game();
        const bool held = game && game->savesHeld();
        // A step waiting for its sound, a fade, a rule's sound: the input is locked or the saves are held.
        const bool waiting = held || (game && game->view() && !game->view()->sceneContainer()->mouseChildren());
        // Samples long waits instead of saving on every frame. With 250 ms, a save at 1000 is
        // followed by one on the first waiting frame at 1250 or later. The time is not reset
        // between waits, so a new wait starting at 1100 also holds off until then.
        if (waiting && player.playedMs() - lastWaitMoment_ >= run_.options_.waitMomentMs) {
            lastWaitMoment_ = player.playedMs();
            moment(player, true);
        }
        // The save asked for inside the wait is written once the step's continuation has run.
        if (wasHeld_ && !held && game) keep(player, "after the wait");
        // Remembered for the next frame, so that the release of the saves is noticed exactly once,
        // on the first frame without the hold.
        wasHeld_ = held;
    }

private:
    // A moment at which a player can have the game saved: a game on the screen, no cut-scene playing (the
    // autosave skips those and the hints icon is hidden meanwhile).
    static bool saveable(Player& player) {
        const auto game = player.game();
        return game && game->view() && game->view()->stage() && !game->animationManager()->isPlaying();
    }

    void moment(Player& player, bool insideWait) {
        if (!saveable(player)) return;
        // Counts every moment saved at, even when the store turns out to be a duplicate, so this
        // can exceed the number of stores kept.
        ++run_.moments_;
        if (insideWait) ++run_.momentsInsideWaits_;
        player.save();
        keep(player, std::string(insideWait ? "inside a wait" : "after a touch"));
    }

    void keep(Player& player, const std::string& what) {
        // The store is written in the background, and reading the file before the writes are done
        // could pick up the previous state.
        runtime::LocalStore::waitForPendingWrites();
        const auto line = player.meter().frames().empty() ? 0 : player.meter().frames().back().line;
        run_.keep(readFile(player.program().saveFile()), run_.script_.file + ":" + std::to_string(line) + ", " + what +
                                                             " at " + std::to_string(static_cast<int>(player.playedMs())) + " ms (" +
                                                             player.describeState() + ")");
    }

    EveryStep& run_;
    // Far enough in the past that the first waiting frame is sampled at once.
    double lastWaitMoment_ = -1e9;
    bool wasHeld_ = false;
};

EveryStep::EveryStep(const Script& script, ProgramMaker makeProgram, Options options)
    : script_(script), makeProgram_(std::move(makeProgram)), options_(std::move(options)) {}

// Compares whole stores byte by byte. A duplicate is dropped, so the description kept is that of
// the first moment that produced it.
void EveryStep::keep(std::vector<std::uint8_t> bytes, const std::string& moment) {
    if (bytes.empty()) return;
    for (const Save& kept : saves_) {
        if (kept.bytes == bytes) return;
    }
    saves_.push_back({std::move(bytes), moment});
}

void EveryStep::record() {
    const std::unique_ptr<Program> program = makeProgram_();
    Player player(*program, options_.play);
    Recorder recorder(*this);
    player.setObserver(&recorder);
    Walker walker(player, script_);
    walker.playThrough();
}

std::vector<EveryStep::Failure> EveryStep::finishAll() {
    std::vector<Failure> failures;
    // Shard 1 of 3 takes the stores 1, 4, 7 and so on, so the shards together cover each store
    // once. This needs shards above zero, since a step of 0 would never end the loop.
    for (std::size_t save = static_cast<std::size_t>(options_.shard); save < saves_.size();
         save += static_cast<std::size_t>(options_.shards)) {
        for (Failure& failure : finish(save)) failures.push_back(std::move(failure));
    }
    return failures;
}

std::vector<EveryStep::Failure> EveryStep::finish(std::size_t save) {
    const Save& kept = saves_.at(save);
    if (options_.log != nullptr) *options_.log << "save " << save << ": " << kept.moment << "\n";
    const std::unique_ptr<Program> program = makeProgram_();
    {
        // The store has to be in place before the player starts on the program. The block closes
        // the stream, which flushes the bytes to the file.
        std::filesystem::create_directories(program->saveFile().parent_path());
        std::ofstream file(program->saveFile(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(kept.bytes.data()), static_cast<std::streamsize>(kept.bytes.size()));
    }
    Player player(*program, options_.play);
    Walker walker(player, script_);
    try {
        // Only a PlayError counts as a failure of this store; any other exception leaves the run.
        walker.enterGame();
        walker.finish();
    } catch (const PlayError& error) {
        return {{kept.moment, error.what()}};
    }
    return {};
}

}  // namespace play
