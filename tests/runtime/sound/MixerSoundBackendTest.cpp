#include "runtime/sound/MixerSoundBackend.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <functional>
#include <thread>

#include "runtime/core/Trace.h"
#include "runtime/sound/SoundPlayer.h"
#include "runtime/sound/TimedSoundBackend.h"
#include "runtime/sound/ToneMaker.h"
#include "runtime/time/RealClock.h"

namespace runtime {
namespace {

// The player on SDL_mixer with SDL's dummy audio driver, which consumes sound at the pace of real time.
class MixerSoundBackendTest : public ::testing::Test {
protected:
    RealClock clock;
    Scheduler scheduler{clock};
    std::unique_ptr<SoundPlayer> player;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto backend = MixerSoundBackend::openOrSilent(scheduler);
        ASSERT_NE(dynamic_cast<MixerSoundBackend*>(backend.get()), nullptr) << "the dummy device did not open";
        player = std::make_unique<SoundPlayer>(std::move(backend));
        player->registerSound("Click", testing::makeTone(150));
        player->registerSound("Music", testing::makeTone(400));
    }

    // Runs the main loop until the condition holds or the time is up; false when it is up.
    bool runUntil(const std::function<bool()>& condition, double timeoutMs = 3000) {
        double end = clock.now() + timeoutMs;
        while (!condition()) {
            if (clock.now() > end) return false;
            scheduler.runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void runFor(double ms) {
        double end = clock.now() + ms;
        runUntil([&] { return clock.now() > end; }, ms + 1000);
    }
};

TEST_F(MixerSoundBackendTest, ACompletionArrivesOnTheMainThreadOnceTheSoundHasPlayed) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id completedOn;
    double startedAt = clock.now();
    double completedAt = 0;
    auto playback = player->play("Music", 0.8);
    playback->addEventListener(SoundPlayback::SOUND_COMPLETE, [&](Event&) {
        completedOn = std::this_thread::get_id();
        completedAt = clock.now();
    });
    ASSERT_TRUE(runUntil([&] { return completedAt > 0; }));
    EXPECT_EQ(completedOn, mainThread);
    EXPECT_GE(completedAt - startedAt, 350);  // the dummy device takes its first buffer at once
}

// The header pages of an Ogg Vorbis sound without any of its audio: it reads as a sound, and decodes to
// nothing.
std::shared_ptr<const ByteArray> headersOnly(const ByteArray& sound) {
    const auto& bytes = sound.bytes();
    std::size_t page = 0;
    while (page + 27 <= bytes.size()) {
        std::uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = granule << 8 | bytes[page + 6 + static_cast<std::size_t>(i)];
        if (granule != 0) break;  // the first audio page
        std::size_t length = 27 + bytes[page + 26];
        for (std::size_t segment = 0; segment < bytes[page + 26]; ++segment) length += bytes[page + 27 + segment];
        page += length;
    }
    return std::make_shared<ByteArray>(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(page)));
}

// A sound with no samples to play (damaged past its headers, say) still completes on a later tick, so that
// whoever locked input until its end goes on.
TEST_F(MixerSoundBackendTest, ASoundWithNothingToPlayStillCompletesOnALaterTick) {
    player->registerSound("Nothing", headersOnly(*testing::makeTone(400)));
    runFor(50);  // decoded on the worker
    int completions = 0;
    auto playback = player->play("Nothing");
    playback->addEventListener(SoundPlayback::SOUND_COMPLETE, [&](Event&) { ++completions; });
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(runUntil([&] { return completions == 1; }, 1000));
}

TEST_F(MixerSoundBackendTest, PauseHoldsAPlaybackUntilResume) {
    bool completed = false;
    auto playback = player->play("Click");
    playback->addEventListener(SoundPlayback::SOUND_COMPLETE, [&](Event&) { completed = true; });
    ASSERT_TRUE(runUntil([] { return Mix_Playing(-1) == 1; }));
    player->pauseAll();
    runFor(500);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Mix_Paused(-1), 1);
    player->resumeAll();
    EXPECT_TRUE(runUntil([&] { return completed; }));
}

TEST_F(MixerSoundBackendTest, StopAllEndsLoopedMusicWithoutACompletion) {
    bool completed = false;
    auto music = player->play("Music", 1, SoundPlayer::FOREVER);
    music->addEventListener(SoundPlayback::SOUND_COMPLETE, [&](Event&) { completed = true; });
    player->playEffect("Click");
    runFor(1000);  // the music has gone round more than twice
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(music->isPlaying());
    player->stopAll();
    runFor(100);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(completed);
}

TEST_F(MixerSoundBackendTest, ManyVoicesAtOnceAllComplete) {
    int completed = 0;
    std::vector<SoundPlaybackPtr> playbacks;
    for (int voice = 0; voice < 40; ++voice) {
        playbacks.push_back(player->play("Click"));
        playbacks.back()->addEventListener(SoundPlayback::SOUND_COMPLETE, [&](Event&) { ++completed; });
    }
    EXPECT_TRUE(runUntil([&] { return completed == 40; }));
}

TEST_F(MixerSoundBackendTest, MuteSilencesTheMixerAndUnmuteGivesTheVolumeBack) {
    player->mute();
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    player->unmute();
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

TEST(MixerSoundBackendWithoutDeviceTest, TheSilentBackendTakesOverAndStillCompletesPlaybacks) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    RealClock clock;
    Scheduler scheduler(clock);
    Trace::Capture trace;
    auto backend = MixerSoundBackend::openOrSilent(scheduler);
    EXPECT_NE(dynamic_cast<TimedSoundBackend*>(backend.get()), nullptr);
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_EQ(trace.lines()[0].rfind("Sound: no audio device (", 0), 0u) << trace.lines()[0];

    SoundPlayer player(std::move(backend));
    player.registerSound("Click", testing::makeTone(50));
    bool completed = false;
    player.play("Click")->addEventListener(SoundPlayback::SOUND_COMPLETE, [&](Event&) { completed = true; });
    for (int step = 0; step < 1000 && !completed; ++step) {
        scheduler.runDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(completed);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(MixerSoundBackendWithoutDeviceTest, AlsaPrintsNothingOfItsOwnWhateverTheDevice) {
    // Without a sound card ALSA would print its configuration's failed lookups, line after line.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    RealClock clock;
    Scheduler scheduler(clock);
    Trace::Capture trace;
    std::fflush(stderr);
    FILE* printed = std::tmpfile();
    ASSERT_NE(printed, nullptr);
    int stderrCopy = dup(STDERR_FILENO);
    dup2(fileno(printed), STDERR_FILENO);
    auto backend = MixerSoundBackend::openOrSilent(scheduler);
    backend.reset();
    std::fflush(stderr);
    dup2(stderrCopy, STDERR_FILENO);
    close(stderrCopy);
    std::string text(static_cast<std::size_t>(std::ftell(printed)), '\0');
    std::rewind(printed);
    EXPECT_EQ(std::fread(text.data(), 1, text.size(), printed), text.size());
    std::fclose(printed);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(text, "");
    EXPECT_LE(trace.lines().size(), 1u);  // the one line on a missing device
}

}  // namespace
}  // namespace runtime
