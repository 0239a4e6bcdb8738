// The play driver's long runs on the fixture game: every moment of a walk saved and finished from, which
// finds a step that leaves a save half done while it waits for its sound; and the monkey, whose touches
// the walk then finishes from.
#include <gtest/gtest.h>

#include <string>

#include "integration/support/FixtureProgram.h"
#include "play/EveryStep.h"
#include "play/Monkey.h"
#include "play/Player.h"
#include "play/Script.h"
#include "play/Walker.h"
#include "runtime/display/MovieClip.h"
#include "runtime/sound/SoundPlayback.h"
#include "runtime/sound/SoundPlayer.h"
#include "support/game/FixtureScripts.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"

namespace play {
namespace {

using testing::FixtureProgram;

// The study's safe as a careless script would open it: the loaded pen used up at once, the safe opened
// when the shot's sound ends, and nothing holding the saves meanwhile.
class CarelessStudyScript : public zorvi::gameplay::SceneController {
public:
    CarelessStudyScript() {
        addEventListener(INIT, [this](runtime::Event&) {
            actionMove("exit", "Hall");
            actionUse(
                "safe",
                [this] {
                    // From here until the sound ends the pen is gone and the safe still shut. A
                    // save written in between keeps that state, and the listener that would open
                    // the safe is not part of it.
                    inventory()->removeSelectedItem();
                    shot_ = runtime::SoundPlayer::current().play("PenLoad");
                    shot_->addEventListener(runtime::SoundPlayback::SOUND_COMPLETE, [this](runtime::Event&) {
                        scene()->objectByName("safe")->view()->gotoAndStop(zorvi::fixture::StudyScript::SAFE_OPEN_FRAME);
                    });
                },
                predicateItem("ItemPenLoaded"));
        });
    }

private:
    // Keeps the playback, and with it the listener, beyond the end of the touch's handler.
    runtime::SoundPlaybackPtr shot_;
};

PlayOptions quick() {
    PlayOptions options;
    options.waitLimitMs = 5000;
    return options;
}

EveryStep::ProgramMaker fixturePrograms(bool careless) {
    // Each call makes a program of its own, so no run sees what another did to the game. The flag
    // is captured by value because the maker is used after this function has returned.
    return [careless]() -> std::unique_ptr<Program> {
        auto program = std::make_unique<FixtureProgram>();
        if (careless) {
            auto& scripts = *program->fixture().settings().sceneControllerClasses;
            // Relies on the study's script being the last in the list; if the fixture's scenes are
            // reordered, this must follow.
            scripts.back() = [] { return std::make_shared<CarelessStudyScript>(); };
        }
        return program;
    };
}

TEST(EveryStepTest, EveryMomentOfTheWalkIsSavedAndEachSaveFinishesTheGame) {
    const Script script = Script::parse(FixtureProgram::WALK, "walk.play");
    EveryStep run(script, fixturePrograms(false), {quick()});
    // The walk has to be recorded first: finishAll() works on the saves that record() gathered.
    run.record();
    EXPECT_GT(run.moments(), 10);
    EXPECT_GT(run.momentsInsideWaits(), 0) << "the rule's sound and the fades lock the input";
    EXPECT_GT(run.saves().size(), 5u);
    // Moments with an equal store share one save, so there can be fewer saves than moments. The
    // bound allows one save more than there are moments.
    EXPECT_LE(run.saves().size(), static_cast<std::size_t>(run.moments()) + 1) << "only distinct stores are kept";
    const auto failures = run.finishAll();
    for (const auto& failure : failures) ADD_FAILURE() << failure.moment << ": " << failure.error;
}

TEST(EveryStepTest, ASaveTakenWhileAStepWaitsForItsSoundWithoutHoldingSavesCannotBeFinished) {
    const Script script = Script::parse(FixtureProgram::WALK, "walk.play");
    EveryStep run(script, fixturePrograms(true), {quick()});
    run.record();
    const auto failures = run.finishAll();
    // The counterpart of the test above: with the careless script, the same walk must yield
    // failures, or the run could not tell a half done save from a whole one.
    ASSERT_FALSE(failures.empty()) << "the pen used up, the safe still shut";
    for (const auto& failure : failures) {
        // The walk still has the safe to open and reaches for the loaded pen, which the save no
        // longer holds. Any other error would mean that the run failed for a different reason.
        EXPECT_NE(failure.error.find("ItemPenLoaded is not held"), std::string::npos) << failure.error;
        EXPECT_NE(failure.moment.find("walk.play:"), std::string::npos) << failure.moment;
    }
}

TEST(EveryStepTest, ShardsShareTheSavesOut) {
    const Script script = Script::parse(FixtureProgram::WALK, "walk.play");
    EveryStep::Options options{quick()};
    // With 1000 shards, shard 999 would take the saves numbered 999, 1999 and so on, and the short
    // walk does not make that many. The careless script is used on purpose: were any of its half
    // done saves finished here, the list could hold failures.
    options.shards = 1000;
    options.shard = 999;
    EveryStep run(script, fixturePrograms(true), options);
    run.record();
    EXPECT_TRUE(run.finishAll().empty()) << "no save is numbered 999 modulo 1000";
}

TEST(MonkeyTest, RandomTouchesLeaveAGameTheWalkStillFinishes) {
    const Script script = Script::parse(FixtureProgram::WALK, "walk.play");
    std::map<std::string, int> firstTouches;
    // Two runs, each on a new program and with the same seed 7, so that their touches can be
    // compared.
    for (int run = 0; run < 2; ++run) {
        FixtureProgram program;
        Player player(program, quick());
        Walker walker(player, script);
        // The opening brings the game to where it can be touched before the monkey starts.
        walker.playOpening();
        Monkey monkey(player, 7);
        monkey.touch(300);
        int touches = 0;
        for (const auto& [kind, count] : monkey.touchesByKind()) touches += count;
        EXPECT_EQ(touches, 300);
        if (run == 0) firstTouches = monkey.touchesByKind();
        // Compares how many touches of each kind were made. The first run is compared with itself,
        // so it is the second that can fail.
        EXPECT_EQ(monkey.touchesByKind(), firstTouches) << "one seed, one sequence of touches";
        // Goes on from whatever state the 300 touches left, without a new start.
        walker.finish();
        EXPECT_TRUE(player.holds(Script::parseFact("frame Study.safe 2", 0, "test")));
    }
}

}  // namespace
}  // namespace play
