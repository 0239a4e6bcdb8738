// Scene objects on the virtual clock: fades and appearances through the evented alpha, the frame copy,
// and the centres of objects and hot spots.
#include "zorvi/model/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tavik/ManagedObjectEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/host/HeadlessHost.h"
#include "zorvi/model/HotSpot.h"

namespace zorvi::model {
namespace {

// An object with a record of its alpha and visibility changes and of its "complete" announcements, each
// written as it happens.
class SceneObjectTest : public ::testing::Test {
protected:
    // The listeners capture this and use members, which are all built before this body runs. host
    // is declared before object, so the virtual clock exists when the object is made and is
    // destroyed after it.
    SceneObjectTest() {
        object->addEventListener(SceneObject::ATTRIBUTE_ALPHA, [this](runtime::Event& event) {
            alphas.push_back(static_cast<Tavik::ManagedObjectEvent&>(event).newValue.toNumber());
        });
        object->addEventListener(SceneObject::ATTRIBUTE_VISIBLE, [this](runtime::Event&) {
            log.push_back(object->visible() ? "visible" : "hidden");
        });
        object->addEventListener(SceneObject::COMPLETE, [this](runtime::Event&) {
            // std::to_string writes six decimals, which is why the expectations below read
            // "0.000000" for an alpha of 0.
            log.push_back("complete at alpha " + std::to_string(object->alpha()));
        });
    }

    runtime::HeadlessHost host{100, 100};
    SceneObjectPtr object = std::make_shared<SceneObject>();
    std::vector<double> alphas;
    std::vector<std::string> log;
};

// The clock is never advanced here, so whatever the log holds was announced before fade returned.
TEST_F(SceneObjectTest, AFadeOfNoTimeEndsWithinTheCall) {
    for (const bool invisibleOnComplete : {true, false}) {
        log.clear();
        // The first round leaves the object transparent and hidden, so the second must put both
        // back. Doing that can itself log "visible", hence the second clear before the fade.
        object->alpha(1);
        object->visible(true);
        log.clear();
        object->fade(0, invisibleOnComplete);
        EXPECT_EQ(object->alpha(), 0);
        const std::vector<std::string> expected =
            invisibleOnComplete ? std::vector<std::string>{"hidden", "complete at alpha 0.000000"}
                                : std::vector<std::string>{"complete at alpha 0.000000"};
        EXPECT_EQ(log, expected) << "invisibleOnComplete " << invisibleOnComplete;
        EXPECT_EQ(object->visible(), !invisibleOnComplete);
    }
}

TEST_F(SceneObjectTest, AFadeStepsTheSavedAlphaDownAndCompletesAtItsEnd) {
    // The duration is in seconds while the clock advances in milliseconds: 0.5 takes the two
    // advances of 250. The second argument is left out, and the "hidden" entry shows that the fade
    // then hides the object at its end.
    object->fade(0.5);
    host.advance(250);
    EXPECT_TRUE(log.empty());
    EXPECT_GT(object->alpha(), 0);
    EXPECT_LT(object->alpha(), 1);
    host.advance(250);
    EXPECT_EQ(log, (std::vector<std::string>{"hidden", "complete at alpha 0.000000"}));
    // Every step went through the evented setter, falling to 0.
    ASSERT_GT(alphas.size(), 5u);
    EXPECT_EQ(alphas.back(), 0);
    // Equal neighbours are allowed, since a repeated value is no rise.
    for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]);
}

TEST_F(SceneObjectTest, TheDefaultFadeTakesAFewFramesAndAppearAnnouncesNothing) {
    // The default lasts 50 ms: nothing is announced after 49, and the last one completes it.
    object->fade();
    host.advance(49);
    EXPECT_TRUE(log.empty());
    host.advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"hidden", "complete at alpha 0.000000"}));

    log.clear();
    alphas.clear();
    object->appear();
    // alpha to 0 first, then shown, then tweened up.
    ASSERT_FALSE(alphas.empty());
    // The fade already left alpha at 0, yet the event is expected again with that value.
    EXPECT_EQ(alphas.front(), 0);
    EXPECT_EQ(log, std::vector<std::string>{"visible"});
    host.advance(50);
    EXPECT_EQ(object->alpha(), 1);
    // Time well past the end of the tween, so that a late "complete" would be caught in the log.
    host.advance(500);
    EXPECT_EQ(log, std::vector<std::string>{"visible"});
}

TEST_F(SceneObjectTest, UpdateCopiesThePicturesFrameOnlyWhenItDiffers) {
    auto clip = std::make_shared<runtime::MovieClip>();
    object->view(clip);
    int frameChanges = 0;
    object->addEventListener(SceneObject::ATTRIBUTE_CURRENT_FRAME, [&](runtime::Event&) { ++frameChanges; });
    object->update();
    // A new object and a new clip already agree on their frame, so the first update has nothing to
    // copy.
    EXPECT_EQ(frameChanges, 0);
    object->currentFrame(4);
    // Setting the frame by hand fires the event too, so the count starts again before the update
    // under test.
    frameChanges = 0;
    object->update();
    EXPECT_EQ(object->currentFrame(), clip->currentFrame());
    EXPECT_EQ(frameChanges, 1);
    object->update();
    EXPECT_EQ(frameChanges, 1);

    // Without its picture (a game that ended) the object keeps its frame.
    clip.reset();
    // The object must not keep the clip alive: if it did, this update would copy the clip's frame
    // over the 7.
    object->currentFrame(7);
    object->update();
    EXPECT_EQ(object->currentFrame(), 7);
}

TEST(SceneChildCentreTest, SettingACentreMovesTheCornerSoThatTheMiddleLandsThere) {
    SceneObject object;
    // The size comes first because the corner is worked out from it: 300 - 100 / 2 = 250 and 50 -
    // 40 / 2 = 30.
    object.width(100);
    object.height(40);
    object.centerX(300);
    object.centerY(50);
    EXPECT_EQ(object.x(), 250);
    EXPECT_EQ(object.y(), 30);
    EXPECT_EQ(object.centerX(), 300);

    HotSpot hotSpot;
    hotSpot.x(10);
    hotSpot.width(30);
    hotSpot.height(8);
    EXPECT_EQ(hotSpot.centerX(), 25);
    // Centres may be negative: -4 - 8 / 2 = -8.
    hotSpot.centerY(-4);
    EXPECT_EQ(hotSpot.y(), -8);
}

}  // namespace
}  // namespace zorvi::model
