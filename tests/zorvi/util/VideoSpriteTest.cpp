/*
 * Checks video playback frame by frame on a headless host whose clock moves when a test calls
 * advance. The fixture puts a sprite made from a test clip on a 320 x 240 stage and counts its
 * "complete" events, while the tests read the frame number back out of the sprite's picture. The
 * first frame appears inside play and the later ones as the clock moves, so a test plays,
 * advances, then looks. A clip without frames and bytes that hold no video are tried apart from
 * the fixture.
 */
#include "zorvi/util/VideoSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/video/TestClip.h"

namespace zorvi::util {
namespace {

constexpr double FRAME_MS = 1000 / testclip::FRAMES_PER_SECOND;

// A host with the clip's sprite on its stage, counting "complete".
class VideoSpriteTest : public ::testing::Test {
protected:
    // Declared before the sprite, whose initialiser needs the stage: members are built in order of
    // declaration.
    runtime::HeadlessHost host{320, 240};
    VideoSpritePtr sprite = host.stage().addChild(std::make_shared<VideoSprite>(testclip::byteArray(), 320, 240));
    int completes = 0;

    void SetUp() override {
        sprite->addEventListener(VideoSprite::COMPLETE, [this](runtime::Event& event) {
            EXPECT_EQ(event.type(), "complete");
            ++completes;
        });
    }

    // Relies on the sprite's first child being a bitmap; the cast is unchecked, and the reference
    // is good while the sprite holds that picture.
    const runtime::BitmapData& picture() const {
        return *std::static_pointer_cast<runtime::Bitmap>(sprite->getChildAt(0))->bitmapData();
    }
    int shownFrame() const { return testclip::shownFrame(picture()); }
};

TEST_F(VideoSpriteTest, TheVideoFillsTheGivenSizeAndIsBlackUntilPlayed) {
    ASSERT_EQ(sprite->numChildren(), 1);
    EXPECT_DOUBLE_EQ(sprite->width(), 320);
    EXPECT_DOUBLE_EQ(sprite->height(), 240);
    EXPECT_EQ(picture().getPixel32(32, 24), 0xFF000000u);
    host.advance(2000);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(picture().getPixel32(32, 24), 0xFF000000u);
}

TEST_F(VideoSpriteTest, PlayShowsEveryFrameAtTheClipsRateThenCompletesOnce) {
    sprite->play();
    std::vector<int> shown{shownFrame()};
    for (int tick = 1; tick < testclip::FRAMES; ++tick) {
        host.advance(FRAME_MS);
        shown.push_back(shownFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(completes, 0);
    host.advance(FRAME_MS);  // the last frame has had its time
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(shownFrame(), 11);
    host.advance(5000);
    EXPECT_EQ(completes, 1);
}

TEST_F(VideoSpriteTest, EachPlayStartsFromTheBeginningAndCompletesOnce) {
    sprite->play();
    host.advance(FRAME_MS * 5 + 1);
    EXPECT_EQ(shownFrame(), 5);
    sprite->play();  // before the first run has ended
    EXPECT_EQ(shownFrame(), 0);
    // The abandoned run had about seven of its twelve frames left, so it would have ended within
    // this span and made the count two.
    host.advance(FRAME_MS * testclip::FRAMES + 1);
    EXPECT_EQ(completes, 1);
    sprite->play();
    EXPECT_EQ(shownFrame(), 0);
    host.advance(FRAME_MS * testclip::FRAMES + 1);
    EXPECT_EQ(completes, 2);
}

TEST_F(VideoSpriteTest, PauseHoldsTheFrameAndResumeGoesOnToComplete) {
    sprite->pause();  // nothing playing yet: nothing to hold
    sprite->resume();
    sprite->play();
    host.advance(FRAME_MS * 3 + 1);
    sprite->pause();
    sprite->pause();
    host.advance(10000);
    EXPECT_EQ(shownFrame(), 3);
    EXPECT_EQ(completes, 0);
    sprite->resume();
    sprite->resume();
    // Played time is now 3 + 8 frames and 2 ms, inside frame 11, the last. A second resume that
    // doubled the pace would have finished the clip already.
    host.advance(FRAME_MS * 8 + 1);
    EXPECT_EQ(shownFrame(), 11);
    EXPECT_EQ(completes, 0);
    host.advance(FRAME_MS);
    EXPECT_EQ(completes, 1);
    sprite->pause();
    sprite->resume();
    host.advance(2000);
    EXPECT_EQ(completes, 1);
}

TEST_F(VideoSpriteTest, TheShownFrameIsStretchedOverTheSprite) {
    sprite->play();
    host.advance(FRAME_MS * 6 + 1);  // frame 6: the disc's centre at (32, 24) of 64 x 48
    // The clip is enlarged five times, so its (32, 24) lands on (160, 120); the other two points
    // are (4, 4) and (60, 24) of the clip.
    EXPECT_TRUE(testclip::isDisc(host.pixel(160, 120)));
    EXPECT_FALSE(testclip::isDisc(host.pixel(20, 20)));
    EXPECT_FALSE(testclip::isDisc(host.pixel(300, 120)));
}

TEST_F(VideoSpriteTest, AListenerMayDropTheSpriteOrPlayItAgain) {
    int replays = 0;
    sprite->addEventListener(VideoSprite::COMPLETE, [this, &replays](runtime::Event&) {
        // Replays after the first completion alone; without the count each end would start another
        // run.
        if (++replays == 1) sprite->play();
    });
    sprite->play();
    host.advance(FRAME_MS * (testclip::FRAMES + 1));
    EXPECT_EQ(replays, 1);
    EXPECT_EQ(shownFrame(), 0);
    host.advance(FRAME_MS * testclip::FRAMES);
    EXPECT_EQ(replays, 2);

    std::weak_ptr<VideoSprite> watched = sprite;
    // The stage and the fixture are the two owners, so letting go of both ends the sprite from
    // inside its own event.
    sprite->addEventListener(VideoSprite::COMPLETE, [this](runtime::Event&) {
        host.stage().removeChild(sprite);
        sprite.reset();
    });
    sprite->play();
    host.advance(FRAME_MS * (testclip::FRAMES + 1));
    EXPECT_TRUE(watched.expired());
    host.advance(2000);
}

// A video without frames completes inside play; its listener may let go of it there too.
TEST(VideoSpriteWithoutFramesTest, CompletesInsidePlayAndAListenerMayDropItThere) {
    runtime::HeadlessHost host{320, 240};
    // Allocated apart from its shared count, so that its memory goes with it and a use after its end
    // shows under the address sanitizer.
    std::shared_ptr<VideoSprite> sprite(new VideoSprite(testclip::headersOnlyByteArray(), 320, 240));
    host.stage().addChild(sprite);
    int completes = 0;
    sprite->addEventListener(VideoSprite::COMPLETE, [&](runtime::Event&) {
        ++completes;
        host.stage().removeChild(sprite);
        sprite.reset();
    });
    // The listener empties `sprite` during the call, so play goes through a plain pointer, which
    // owns nothing and must not be used afterwards.
    VideoSprite* playing = sprite.get();
    std::weak_ptr<VideoSprite> watched = sprite;
    playing->play();
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(watched.expired());
    host.advance(2000);
    EXPECT_EQ(completes, 1);
}

TEST(VideoSpriteBytesTest, BytesThatHoldNoVideoAreRefusedAtOnce) {
    EXPECT_THROW(VideoSprite(runtime::ByteArray::fromText("not a video"), 320, 240), runtime::FormatError);
}

}  // namespace
}  // namespace zorvi::util
