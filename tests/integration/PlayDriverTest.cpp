// The play driver on the fixture game: scripts of touches played as a player would, the touches a player
// cannot make refused with the reason, facts waited for, saves and restarts, the walker that finishes the
// game from any state, and the frame meter.
#include <gtest/gtest.h>

#include <string>

#include "integration/support/FixtureProgram.h"
#include "play/Player.h"
#include "play/Script.h"
#include "play/Walker.h"

namespace play {
namespace {

using testing::FixtureProgram;

class PlayDriverTest : public ::testing::TestWithParam<std::string> {
protected:
    // The order of these three counts: the player is built from the program and the options, and
    // is destroyed before them.
    PlayOptions options = shortWaits();
    std::unique_ptr<FixtureProgram> program = std::make_unique<FixtureProgram>(GetParam());
    std::unique_ptr<Player> player = std::make_unique<Player>(*program, options);

    // One fixture game at a time: each host makes its clock the current one.
    void freshProgram() {
        // The player refers to the program, so it goes first. The program is reset before the next
        // is made because a plain assignment would build the new one while the old still lived.
        // The walker is replaced by the next play().
        player.reset();
        program.reset();
        program = std::make_unique<FixtureProgram>(GetParam());
        player = std::make_unique<Player>(*program, options);
    }
    static PlayOptions shortWaits() {
        PlayOptions quick;
        quick.waitLimitMs = 3000;
        return quick;
    }
    // Plays the text through; the failure's message, empty when it played.
    std::string play(const std::string& text) {
        // Parsing stands outside the try, so a fault in the text itself escapes as an exception
        // and is not returned as a play failure. Script and walker are members so that a test can
        // ask about the steps afterwards. Program and player stay the same between calls, so a
        // second text goes on from where the first left the game.
        script = Script::parse(text, "test.play");
        walker = std::make_unique<Walker>(*player, script);
        try {
            walker->playThrough();
        } catch (const PlayError& error) {
            return error.what();
        }
        return {};
    }
    bool holds(const std::string& fact) { return player->holds(Script::parseFact(fact, 0, "test")); }

    Script script;
    std::unique_ptr<Walker> walker;
};

TEST_P(PlayDriverTest, TheFixtureGamePlaysThroughFromAScriptOfTouches) {
    ASSERT_EQ(play(FixtureProgram::WALK), "");
    EXPECT_TRUE(holds("scene Study"));
    EXPECT_TRUE(holds("frame Study.safe 2"));
    // The bar means "or": the fact holds when either alternative does.
    EXPECT_TRUE(holds("used ItemPenLoaded | held ItemPenLoaded"));
    EXPECT_EQ(walker->playedSteps(), 4);
    EXPECT_TRUE(walker->skippedSteps().empty());
    EXPECT_GT(player->meter().figures().frames, 30u);
}

TEST_P(PlayDriverTest, TouchesAPlayerCannotMakeAreRefusedWithTheReason) {
    struct Case {
        std::string script;
        std::string reason;
    };
    // Each script makes its last touch the impossible one. In the first, the pen is taken and its
    // line closed, so the second tap finds it hidden; in the second, the pen's line is still open
    // and covers the drawer. The bullets lie in the drawer's close-up, so the Hall has no such
    // child.
    const Case cases[] = {
        {"start\ntap pen\nclose\nwait 1000\ntap pen", "is hidden"},
        {"start\ntap pen\ntap drawer", "is covered: a touch at its centre reaches"},
        {"start\ntap lamp", "takes no touch"},
        {"start\ntap bullets", "Hall has no child bullets"},
        {"start\nslot ItemBullets", "ItemBullets is not held"},
        {"start\nback", "is hidden"},
        {"start\nclose", "no dialogue is open"},
        {"start\nanswer buttonYes", "no question offers buttonYes"},
    };
    for (const Case& each : cases) {
        // A refused script leaves its game where it stopped, for example with the pen already
        // taken, so each case gets a new one.
        freshProgram();
        const std::string failure = play(each.script);
        EXPECT_NE(failure.find(each.reason), std::string::npos) << each.script << "\n  failed with: " << failure;
        // Besides the reason, the message must name the script it came from.
        EXPECT_NE(failure.find("test.play:"), std::string::npos) << failure;
    }
}

TEST_P(PlayDriverTest, ExpectationsWaitForTheirFactAndTellTheStateWhenItNeverComes) {
    // The rule's sound plays before the loaded pen comes: the expectation waits it out.
    EXPECT_EQ(play("start\ntap pen\nclose\ntap drawer\ntap bullets\nclose\nback\ncombine ItemPen ItemBullets\n"
                   "expect collected ItemPenLoaded\nexpect not held ItemPen"),
              "");
    const std::string failure = play("expect held ItemKey | scene Drawer");
    EXPECT_NE(failure.find("test.play:1: expect held ItemKey | scene Drawer"), std::string::npos) << failure;
    EXPECT_NE(failure.find("scene Hall; held: ItemPenLoaded"), std::string::npos) << failure;
}

TEST_P(PlayDriverTest, ARepeatedTouchStopsOnceItsFactHolds) {
    ASSERT_EQ(play("start\ntap drawer\ntap note"), "");
    // The count runs on over all the player's plays, so the touches of one text are the
    // difference.
    const int before = player->touches();
    EXPECT_EQ(play("dialog until not dialog"), "");
    EXPECT_EQ(player->touches() - before, 2) << "the note's two lines";
    EXPECT_EQ(play("dialog until not dialog"), "") << "nothing to do when the fact holds";
    // A touch in the corner never leads to the study, so the repetition runs into its limit of 40
    // touches and fails instead of going on for ever.
    EXPECT_NE(play("point 5 5 until scene Study").find("does not hold after 40 touches"), std::string::npos);
}

TEST_P(PlayDriverTest, ASaveIsContinuedByTheProgramsNextRun) {
    ASSERT_EQ(play("start\ntap pen\nclose\ntap drawer\nexpect scene Drawer\nwait 600\nsave\nrestart"), "");
    EXPECT_TRUE(holds("scene Drawer"));
    EXPECT_TRUE(holds("held ItemPen"));
    // The location is a fact apart from the scene: the close-up is current while the Hall lies
    // under it. The "back" below needs that whole stack to have been saved.
    EXPECT_TRUE(holds("location Hall"));
    EXPECT_EQ(play("tap bullets\nclose\nback\nexpect scene Hall"), "");
}

TEST_P(PlayDriverTest, TheWalkerFinishesTheGameFromTheStateItIsLeftIn) {
    // A dialogue left open in the drawer's close-up, the pen selected under it, then the study.
    ASSERT_EQ(play("start\ntap pen\nclose\ntap door\nexpect scene Study\nslot ItemPen"), "");
    script = Script::parse(FixtureProgram::WALK, "walk.play");
    Walker finisher(*player, script);
    finisher.finish();
    EXPECT_TRUE(holds("frame Study.safe 2"));
    // The pen is already held, so its step counts as done and is skipped. The other three are
    // played, which makes up the four steps of the whole walk.
    EXPECT_EQ(finisher.skippedSteps(), std::vector<std::string>{"Take the pen"});
    EXPECT_EQ(finisher.playedSteps(), 3);
}

TEST_P(PlayDriverTest, TheWalkerSaysWhenNoRouteLeadsToAStepsScene) {
    const std::string failure = play("start\nstep Somewhere else\n  in Cellar\n  tap pen\n");
    EXPECT_NE(failure.find("test.play:2: the way to Cellar: no route leads to Cellar (scene Hall"), std::string::npos) << failure;
}

TEST_P(PlayDriverTest, TheMeterCountsEveryFrameWithTheLineItWasPlayedFor) {
    ASSERT_EQ(play("start"), "");
    // The meter runs on over the plays, so the frames made by "start" are taken off below.
    const std::size_t before = player->meter().figures().frames;
    ASSERT_EQ(play("wait 1000"), "");
    const auto& frames = player->meter().frames();
    EXPECT_EQ(frames.size() - before, 30u);
    EXPECT_EQ(frames.back().line, 1);
    const FrameMeter::Figures figures = player->meter().figures();
    // Real frame times differ from run to run, so only relations that hold for any set of times
    // are checked.
    EXPECT_LE(figures.percentile99Ms, figures.longestMs);
    EXPECT_GE(figures.totalMs, figures.longestMs);
}

// The flavour becomes part of the test's name, where googletest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Flavours, PlayDriverTest,
                         ::testing::Values(zorvi::gameplay::GameSettings::PLATFORM_TABLET, zorvi::gameplay::GameSettings::PLATFORM_MOBILE),
                         [](const ::testing::TestParamInfo<std::string>& flavour) { return flavour.param; });

TEST(PlayByKeysTest, TheTelevisionGamePlaysThroughWithTheRemotesKeysAlone) {
    FixtureProgram program(zorvi::gameplay::GameSettings::PLATFORM_TV);
    PlayOptions options;
    options.byKeys = true;
    options.waitLimitMs = 5000;
    Player player(program, options);
    // The added lines are not indented, so they stand after the walk's last step and not inside
    // it. The safe is checked again after the restart, which shows that the save kept it open.
    const Script script = Script::parse(FixtureProgram::WALK + "save\nrestart\nexpect frame Study.safe 2\n", "tv.play");
    Walker walker(player, script);
    walker.playThrough();
    EXPECT_EQ(walker.playedSteps(), 4);
    EXPECT_EQ(player.touchesInGame(), 0);
    EXPECT_GT(player.keys(), 10);

    const Script touch = Script::parse("point 640 400", "tv.play");
    try {
        // A second walker on the same player. If the touch is let through, ADD_FAILURE reports it;
        // otherwise the PlayError ends the block.
        Walker(player, touch).playThrough();
        ADD_FAILURE() << "a touch on the television's game was made";
    } catch (const PlayError& error) {
        EXPECT_NE(std::string(error.what()).find("where the remote's keys alone play"), std::string::npos) << error.what();
    }
}

TEST(PlayScriptTest, FaultsInAScriptNameTheirFileAndLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"start\njump pen", "s.play:2: no action \"jump\""},
        {"tap", "s.play:1: \"tap\" takes 1 word(s)"},
        {"use ItemKey", "s.play:1: \"use\" takes 2 word(s)"},
        {"expect soon ItemKey", "s.play:1: no fact \"soon\""},
        {"expect held", "s.play:1: the fact \"held\" takes 1 word(s)"},
        {"expect held A |", "s.play:1: a fact is missing"},
        {"wait 10 until scene Hall", "s.play:1: \"wait\" is not repeated until a fact"},
        {"step Take it\n  tap pen", "s.play:1: the step \"Take it\" says no scene (\"in\")"},
        {"step\n", "s.play:1: a step without a title"},
        {"route Drawer Hall: tap drawer", "s.play:1: a route reads"},
        {"step A\n  in Hall\n  step B", "s.play:3: a step inside a step"},
    };
    for (const Case& each : cases) {
        // Parsing alone must find these faults, so no program is started here.
        try {
            Script::parse(each.text, "s.play");
            ADD_FAILURE() << each.text << " was read";
        } catch (const ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(each.message), std::string::npos) << each.text << ": " << error.what();
        }
    }
}

TEST(PlayScriptTest, StepsKeepTheirIndentedLinesAndRoutesTheirActions) {
    const Script script = Script::parse("start # the first run\n\nstep Take it\n  in Hall\n  done held A | not scene B\n"
                                        "  tap pen until held A\nmenu continue\nroute Drawer from Hall: tap drawer; close\n",
                                        "s.play");
    // The comment and the blank line leave no entry and the route goes into its own list, so
    // "start", the step and "menu continue" remain.
    ASSERT_EQ(script.entries.size(), 3u);
    EXPECT_EQ(script.entries[0].action->verb, "start");
    const Step& step = *script.entries[1].step;
    EXPECT_EQ(step.scene, "Hall");
    ASSERT_TRUE(step.done);
    ASSERT_EQ(step.done->alternatives.size(), 2u);
    // "held A | not scene B" is split at the bar, and "not" negates just the alternative it stands
    // in.
    EXPECT_TRUE(step.done->alternatives[1].negated);
    // "in" and "done" describe the step and are not actions, which leaves the tap. Its "until"
    // part is kept as the action's fact.
    ASSERT_EQ(step.actions.size(), 1u);
    EXPECT_EQ(step.actions[0].fact->text, "held A");
    EXPECT_EQ(script.entries[2].action->words, std::vector<std::string>{"continue"});
    ASSERT_EQ(script.routes.size(), 1u);
    EXPECT_EQ(script.routes[0].actions.size(), 2u);
    EXPECT_EQ(script.routes[0].actions[1].verb, "close");
}

}  // namespace
}  // namespace play
