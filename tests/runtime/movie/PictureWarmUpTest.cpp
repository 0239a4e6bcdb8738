#include "runtime/movie/PictureWarmUp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/movie/MovieFixtures.h"
#include "runtime/render/RasterCache.h"

namespace runtime {
namespace {

constexpr double SCALE = 512.0 / 1050;

// A scene shown scaled, as a scene view shows it on a screen of another width. Its backdrop, crate, plank
// and sign are pictures; the hidden one and the hot spots draw nothing.
class PictureWarmUpTest : public ::testing::Test {
protected:
    static constexpr std::size_t SCENE_PICTURES = 4;

    HeadlessHost host{512, 342};
    RasterCache& cache = host.renderer().rasterCache();
    PictureWarmUp& warmUp = host.pictureWarmUp();
    MovieClipPtr scene = scaled(fixtures::movie("Scene.svg").createRoot());

    static MovieClipPtr scaled(MovieClipPtr clip) {
        clip->setScaleX(SCALE);
        clip->setScaleY(SCALE);
        return clip;
    }
    std::vector<std::uint32_t> frame() {
        const Renderer& shown = host.frame();
        return std::vector<std::uint32_t>(shown.pixels(), shown.pixels() + shown.width() * shown.height());
    }
    void tick() { host.advance(1000 / Scheduler::FRAME_RATE); }
};

TEST_F(PictureWarmUpTest, WarmedPicturesArePaintedFromTheCacheAndLookTheSame) {
    const PictureWarmUp::Batch batch = warmUp.warm(*scene, scene->transformMatrix());
    EXPECT_EQ(warmUp.pending(), SCENE_PICTURES);
    for (int tick = 1; tick < HeadlessHost::WARM_UP_HAND_OVER_TICKS; ++tick) {
        this->tick();
        EXPECT_FALSE(warmUp.handedOver(batch)) << "handed over on tick " << tick;
        EXPECT_EQ(cache.size(), 0u);
    }
    this->tick();
    EXPECT_TRUE(warmUp.handedOver(batch));
    EXPECT_EQ(warmUp.pending(), 0u);
    EXPECT_EQ(warmUp.pendingBytes(), 0u);
    EXPECT_EQ(cache.size(), SCENE_PICTURES);
    // What is cached is not queued again, and a batch that needs nothing is handed over at once.
    EXPECT_TRUE(warmUp.handedOver(warmUp.warm(*scene, scene->transformMatrix())));
    EXPECT_EQ(warmUp.pending(), 0u);

    host.stage().addChild(scene);
    const auto warmed = frame();
    EXPECT_EQ(cache.rasterizations(), 0u);

    HeadlessHost cold(512, 342);
    cold.stage().addChild(scaled(fixtures::movie("Scene.svg").createRoot()));
    const Renderer& shown = cold.frame();
    EXPECT_EQ(cold.renderer().rasterCache().rasterizations(), SCENE_PICTURES);
    ASSERT_EQ(warmed.size(), std::size_t(shown.width() * shown.height()));
    EXPECT_EQ(std::memcmp(warmed.data(), shown.pixels(), warmed.size() * 4), 0);
}

TEST_F(PictureWarmUpTest, AWarmedOpaqueBackdropCoversTheFrameAsOneDrawnThereWould) {
    // Whatever lies beneath a cached opaque picture that fills the frame is not painted: a raster made by
    // the worker must tell that it is opaque, as one made on the main thread does.
    auto beneath = std::make_shared<Sprite>();
    beneath->graphics().beginFill(0xFF0000);
    beneath->graphics().drawRect(0, 0, 512, 342);
    host.stage().addChild(beneath);
    // Scaled to the frame's height, the backdrop covers all of it.
    scene->setScaleX(342.0 / 700);
    scene->setScaleY(342.0 / 700);
    warmUp.warm(*scene, scene->transformMatrix());
    for (int tick = 0; tick < HeadlessHost::WARM_UP_HAND_OVER_TICKS; ++tick) this->tick();
    host.stage().addChild(scene);
    frame();
    const std::uint64_t drawn = cache.rasterizations();
    // The sprite beneath changes; painting it would rasterise it again.
    beneath->graphics().clear();
    beneath->graphics().beginFill(0x00FF00);
    beneath->graphics().drawRect(0, 0, 512, 342);
    frame();
    EXPECT_EQ(cache.rasterizations(), drawn) << "the backdrop did not cover what lies beneath";
}

TEST_F(PictureWarmUpTest, ABatchWaitsForThePicturesAnEarlierOneQueued) {
    const PictureWarmUp::Batch first = warmUp.warm(*scene, scene->transformMatrix());
    tick();
    // The same scene asked for again a tick later: queued once, handed over with the first request.
    const PictureWarmUp::Batch second = warmUp.warm(*scene, scene->transformMatrix());
    EXPECT_EQ(second.lastJob, first.lastJob);
    EXPECT_EQ(warmUp.pending(), SCENE_PICTURES);
    for (int tick = 1; tick < HeadlessHost::WARM_UP_HAND_OVER_TICKS; ++tick) this->tick();
    EXPECT_TRUE(warmUp.handedOver(second));
    // Shown under another scale, the pictures need rasters of their own.
    EXPECT_FALSE(warmUp.handedOver(warmUp.warm(*scene, Matrix{2 * SCALE, 0, 0, 2 * SCALE, 0, 0})));
}

TEST_F(PictureWarmUpTest, WhatItHoldsStaysWithinHalfTheCachesBudget) {
    // The backdrop alone takes about 700 kB at this scale; the budget leaves room for half of it.
    RasterCache small(700 * 1024);
    PictureWarmUp bounded(small, host.time().scheduler(), 1);
    bounded.warm(*scene, scene->transformMatrix());
    EXPECT_LT(bounded.pending(), SCENE_PICTURES);
    EXPECT_GT(bounded.pending(), 0u) << "the small pictures fit";
    EXPECT_LE(bounded.pendingBytes(), small.budget() / 2);
    // Warming again while those are held takes no more.
    bounded.warm(*scene, Matrix{SCALE / 2, 0, 0, SCALE / 2, 0, 0});
    EXPECT_LE(bounded.pendingBytes(), small.budget() / 2);
    tick();
    EXPECT_EQ(bounded.pending(), 0u);
    EXPECT_LE(small.bytesUsed(), small.budget());
}

TEST_F(PictureWarmUpTest, RastersDrawnOnARealClockArriveAtTheSchedulersNextTurn) {
    PictureWarmUp posting(cache, host.time().scheduler());
    const PictureWarmUp::Batch batch = posting.warm(*scene, scene->transformMatrix());
    posting.waitUntilDrawn();
    EXPECT_FALSE(posting.handedOver(batch));
    host.settle();
    EXPECT_TRUE(posting.handedOver(batch));
    EXPECT_EQ(cache.size(), SCENE_PICTURES);
}

TEST_F(PictureWarmUpTest, RastersFinishedAfterTheWarmUpIsGoneAreDropped) {
    {
        PictureWarmUp posting(cache, host.time().scheduler());
        posting.warm(*scene, scene->transformMatrix());
        posting.waitUntilDrawn();
    }
    host.settle();
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(PictureWarmUpTest, PicturesWhoseMovieWentWhileTheyWereDrawnAreDropped) {
    {
        // A movie of its own, read apart from the shared cache, goes with its clips.
        auto removed = scaled(Movie::read("Scene.svg", *fixtures::movieBytes("Scene.svg")).createRoot());
        warmUp.warm(*removed, removed->transformMatrix());
    }
    for (int tick = 0; tick < HeadlessHost::WARM_UP_HAND_OVER_TICKS; ++tick) this->tick();
    EXPECT_EQ(warmUp.pending(), 0u);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(PictureWarmUpTest, TurnedMaskedArtIsWarmedUprightAsTheFrameWillPaintIt) {
    // Badge's mask is rasterised at its scale only; the worker must not draw it turned either.
    auto badge = fixtures::movie("Badge.svg").instantiate("Badge");
    badge->setScaleX(0.81);
    badge->setScaleY(0.81);
    badge->setRotation(-34);
    badge->setX(200);
    badge->setY(150);
    const PictureWarmUp::Batch batch = warmUp.warm(*badge, badge->transformMatrix());
    EXPECT_EQ(warmUp.pending(), 1u);
    for (int tick = 0; tick < HeadlessHost::WARM_UP_HAND_OVER_TICKS; ++tick) this->tick();
    ASSERT_TRUE(warmUp.handedOver(batch));
    host.stage().addChild(badge);
    host.frame();
    EXPECT_EQ(cache.rasterizations(), 0u);
    EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace runtime
