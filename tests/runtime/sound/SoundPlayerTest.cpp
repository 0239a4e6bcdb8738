/*
 * Checks the player's bookkeeping on a backend driven by a virtual clock, so that each completion
 * falls on an exact millisecond. The fixture registers a 100 ms and a 1000 ms tone, and its play()
 * helper logs a completion under the sound's name. A test starts sounds, moves the clock with
 * advance() and compares the log; nothing completes between those calls, so a listener added after
 * play() is in time.
 */
#include "runtime/sound/SoundPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/sound/TimedSoundBackend.h"
#include "runtime/sound/ToneMaker.h"
#include "runtime/time/VirtualTime.h"

namespace runtime {
namespace {

// The player on the virtual backend: completions come exactly when the virtual clock reaches them.
class SoundPlayerTest : public ::testing::Test {
protected:
    VirtualTime time;
    // The raw pointer is kept only to look at the backend, which the player owns from the next
    // line on. The order of the members matters: the backend uses the scheduler of `time`, so
    // `time` must be built before it and destroyed after the player.
    TimedSoundBackend* backend = new TimedSoundBackend(time.scheduler());
    SoundPlayer player{std::unique_ptr<SoundBackend>(backend)};
    std::vector<std::string> completed;

    void SetUp() override {
        player.registerSound("Click", testing::makeTone(100));
        player.registerSound("Music", testing::makeTone(1000));
    }
    SoundPlaybackPtr play(const std::string& name, int plays = 1) {
        auto playback = player.play(name, 1, plays);
        playback->addEventListener(SoundPlayback::SOUND_COMPLETE, [this, name](Event&) { completed.push_back(name); });
        return playback;
    }
};

TEST_F(SoundPlayerTest, APlaybackCompletesWhenItsSoundHasPlayedOutEveryTime) {
    auto once = play("Click");
    // Three plays of 100 ms end at 300 ms with a single completion, not one for each round, so the
    // log holds two entries in the end.
    auto thrice = play("Click", 3);
    time.advance(99);
    EXPECT_TRUE(completed.empty());
    time.advance(1);
    EXPECT_EQ(completed, (std::vector<std::string>{"Click"}));
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(thrice->isPlaying());
    time.advance(200);
    EXPECT_EQ(completed.size(), 2u);
    EXPECT_FALSE(thrice->isPlaying());
}

TEST_F(SoundPlayerTest, PauseHoldsPlaybacksAndResumeGoesOnWithTheTimeThatWasLeft) {
    play("Music");
    time.advance(400);
    player.pauseAll();
    // At the pause the music has 600 ms left. The click counts as playing, but its 100 ms begin
    // only at the resume, so it ends first and the music follows after 100 + 499 + 1 ms.
    auto startedWhilePaused = play("Click");
    time.advance(5000);
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(startedWhilePaused->isPlaying());
    player.resumeAll();
    time.advance(100);
    EXPECT_EQ(completed, (std::vector<std::string>{"Click"}));
    time.advance(499);
    EXPECT_EQ(completed.size(), 1u);
    time.advance(1);
    EXPECT_EQ(completed, (std::vector<std::string>{"Click", "Music"}));
}

TEST_F(SoundPlayerTest, StoppedPlaybacksNeverComplete) {
    auto click = play("Click");
    auto music = play("Music", SoundPlayer::FOREVER);
    click->stop();
    EXPECT_FALSE(click->isPlaying());
    time.advance(60000);
    EXPECT_TRUE(music->isPlaying());
    player.pauseAll();
    // This one waits for the resume. If stopAll() passed it over, resumeAll() would set it going
    // and its completion would reach the log.
    auto waiting = play("Click");
    player.stopAll();
    player.resumeAll();
    time.advance(60000);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(waiting->isPlaying());
    EXPECT_TRUE(completed.empty());
}

TEST_F(SoundPlayerTest, ACompletionListenerCanPlayTheNextSound) {
    // Played without the helper, so that its own end at 100 ms is not logged and the one entry
    // belongs to the second click, which ends at 200 ms.
    auto first = player.play("Click");
    SoundPlaybackPtr second;
    first->addEventListener(SoundPlayback::SOUND_COMPLETE, [&](Event&) { second = play("Click"); });
    time.advance(100);
    ASSERT_TRUE(second);
    time.advance(100);
    EXPECT_EQ(completed, (std::vector<std::string>{"Click"}));
}

TEST_F(SoundPlayerTest, MuteReachesTheBackendAndEffectsPlayLikeAnyOtherSound) {
    player.mute();
    EXPECT_TRUE(player.isMuted());
    EXPECT_TRUE(backend->muted());
    player.playEffect("Click", 0.5);
    player.unmute();
    EXPECT_FALSE(backend->muted());
    EXPECT_NO_THROW(time.advance(200));
}

TEST_F(SoundPlayerTest, UnknownNamesAndBytesThatAreNoSoundAreRefused) {
    try {
        player.play("Missing");
        ADD_FAILURE() << "played";
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Sound with name Missing is not registered.");
    }
    // Bytes are checked at registration, and a refused sound leaves no entry behind.
    EXPECT_THROW(player.registerSound("Broken", ByteArray::fromText("not a sound")), FormatError);
    EXPECT_FALSE(player.hasSound("Broken"));
    EXPECT_TRUE(player.hasSound("Click"));
}

TEST_F(SoundPlayerTest, ThePlayerIsInstalledWhileItLivesAndItsPlaybacksOutliveItSafely) {
    EXPECT_EQ(&SoundPlayer::current(), &player);
    SoundPlaybackPtr survivor;
    {
        VirtualTime otherTime;
        SoundPlayer other(std::make_unique<TimedSoundBackend>(otherTime.scheduler()));
        other.registerSound("Click", testing::makeTone(100));
        EXPECT_EQ(&SoundPlayer::current(), &other);
        survivor = other.play("Click");
    }
    // The inner player took over as the current one. Its end leaves none installed, even though
    // the outer player still lives.
    EXPECT_FALSE(SoundPlayer::hasCurrent());
    EXPECT_FALSE(survivor->isPlaying());
    EXPECT_NO_THROW(survivor->stop());
}

}  // namespace
}  // namespace runtime
