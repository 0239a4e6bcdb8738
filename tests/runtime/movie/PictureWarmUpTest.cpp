#include "runtime/movie/PictureWarmUp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "runtime/host/HeadlessHost.h"
#include "runtime/movie/MovieFixtures.h"

namespace runtime {
namespace {

// A scene shown scaled, as a scene view shows it on a screen of another width.
class PictureWarmUpTest : public ::testing::Test {
protected:
    HeadlessHost host{512, 342};
    RasterCache& cache = host.renderer().rasterCache();
    MovieClipPtr scene = fixtures::movie("Scene.svg").createRoot();

    PictureWarmUpTest() {
        scene->setScaleX(512.0 / 1050);
        scene->setScaleY(512.0 / 1050);
    }

    std::vector<std::uint32_t> frame() {
        const Renderer& shown = host.frame();
        return std::vector<std::uint32_t>(shown.pixels(), shown.pixels() + shown.width() * shown.height());
    }
};

TEST_F(PictureWarmUpTest, WarmedPicturesArePaintedFromTheCacheAndLookTheSame) {
    {
        PictureWarmUp warmUp(cache, host.time().scheduler());
        warmUp.warm(*scene, scene->transformMatrix());
        // Backdrop, crate, plank and sign; the hidden one and the hot spots draw nothing now.
        EXPECT_EQ(warmUp.pending(), 4u);
        warmUp.waitUntilDrawn();
        host.settle();
        EXPECT_EQ(warmUp.pending(), 0u);
        EXPECT_EQ(cache.size(), 4u);
        // Warming again what is cached queues nothing.
        warmUp.warm(*scene, scene->transformMatrix());
        EXPECT_EQ(warmUp.pending(), 0u);
    }
    host.stage().addChild(scene);
    const auto warmed = frame();
    EXPECT_EQ(cache.rasterizations(), 0u);

    HeadlessHost cold(512, 342);
    auto again = fixtures::movie("Scene.svg").createRoot();
    again->setScaleX(512.0 / 1050);
    again->setScaleY(512.0 / 1050);
    cold.stage().addChild(again);
    const Renderer& shown = cold.frame();
    EXPECT_EQ(cold.renderer().rasterCache().rasterizations(), 4u);
    ASSERT_EQ(warmed.size(), std::size_t(shown.width() * shown.height()));
    EXPECT_EQ(std::memcmp(warmed.data(), shown.pixels(), warmed.size() * 4), 0);
}

TEST_F(PictureWarmUpTest, RastersFinishedAfterTheWarmUpIsGoneAreDropped) {
    {
        PictureWarmUp warmUp(cache, host.time().scheduler());
        warmUp.warm(*scene, scene->transformMatrix());
        warmUp.waitUntilDrawn();
    }
    host.settle();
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
    {
        PictureWarmUp warmUp(cache, host.time().scheduler());
        warmUp.warm(*badge, badge->transformMatrix());
        EXPECT_EQ(warmUp.pending(), 1u);
        warmUp.waitUntilDrawn();
        host.settle();
    }
    host.stage().addChild(badge);
    host.frame();
    EXPECT_EQ(cache.rasterizations(), 0u);
    EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace runtime
