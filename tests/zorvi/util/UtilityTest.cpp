/*
 * Checks a set of independent helpers: clamping, opening links, emptying containers, silencing
 * clips, flushing a store, looking up services and testing the operating system. Several of them
 * depend on an object that is installed by being constructed and gone once it is destroyed, so the
 * braces inside the tests decide what a helper can find. Failures of links and flushes are traced
 * and not thrown, and those tests read the captured trace lines.
 */
#include "zorvi/util/Utility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/data/LocalStore.h"
#include "runtime/device/HeadlessDeviceFacts.h"
#include "runtime/device/RecordingSystemBrowser.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/time/VirtualTime.h"
#include "runtime/web/HeadlessWebViewService.h"

namespace zorvi::util {
namespace {

using runtime::Trace;

TEST(UtilityTest, ClampRaisesToTheLowerBoundThenLowersToTheUpper) {
    struct Case {
        double number, numberMin, numberMax, expected;
    };
    const Case cases[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 0, 10, 0}, {10, 0, 10, 10},
        {5, 10, 0, 0},   // crossed bounds: the upper one wins
        {-5, 10, 0, 0},  // raised to 10 first, then lowered to 0
        {0.25, 0, 0.5, 0.25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utility::clamp(c.number, c.numberMin, c.numberMax), c.expected)
            << c.number << " in " << c.numberMin << ".." << c.numberMax;
    }
    EXPECT_EQ(Utility::clamp(5, 10, 0), 0);
    // Unsigned arguments are taken as well; 7 lies above the upper bound and comes back as 3.
    EXPECT_EQ(Utility::clamp(7u, 1u, 3u), 3u);
}

TEST(UtilityTest, OpenLinkHandsTheWholeAddressToTheBrowserAndRefusesOtherSchemes) {
    runtime::RecordingSystemBrowser browser;
    Trace::Capture trace;
    // Contains characters that a shell would act on, so it has to reach the browser as one
    // unaltered string.
    const std::string hostile = "http://x/$(touch /tmp/pwned);ls";
    Utility::openLink(hostile);
    Utility::openLink("mailto:agent@example.com");
    EXPECT_EQ(browser.opened(), (std::vector<std::string>{hostile, "mailto:agent@example.com"}));
    EXPECT_TRUE(trace.lines().empty());

    // Two schemes that are not accepted and one address without a scheme. Each leaves one trace
    // line and opens nothing.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(document.cookie)", "relative/page.html"}) {
        EXPECT_NO_THROW(Utility::openLink(refused));
    }
    EXPECT_EQ(browser.opened().size(), 2u);
    EXPECT_EQ(trace.lines(), std::vector<std::string>(3, "Error occurred!"));
}

TEST(UtilityTest, OpenLinkTracesAFailingOrMissingBrowser) {
    Trace::Capture trace;
    {
        // Lives to the end of this block: the first call meets a browser that fails, the call
        // after the block meets none. Both give the same trace line.
        runtime::RecordingSystemBrowser browser;
        browser.setFailing(true);
        EXPECT_NO_THROW(Utility::openLink("https://example.com/"));
    }
    EXPECT_NO_THROW(Utility::openLink("https://example.com/"));
    EXPECT_EQ(trace.lines(), std::vector<std::string>(2, "Error occurred!"));
}

TEST(UtilityTest, RemoveChildrenKeepsThoseBeforeTheIndex) {
    struct Case {
        int index;
        std::vector<std::string> left;
    };
    // The index equals the number of children kept: 2 leaves a and b. An index at or beyond the
    // count removes nothing.
    const Case cases[] = {
        {0, {}}, {1, {"a"}}, {2, {"a", "b"}}, {3, {"a", "b", "c"}}, {7, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        runtime::Sprite container;
        for (const char* name : {"a", "b", "c"}) {
            container.addChild(std::make_shared<runtime::Sprite>())->setName(name);
        }
        Utility::removeChildren(container, c.index);
        std::vector<std::string> left;
        for (int i = 0; i < container.numChildren(); ++i) left.push_back(container.getChildAt(i)->name());
        EXPECT_EQ(left, c.left) << "from " << c.index;
    }
}

TEST(UtilityTest, StopAllSoundsSilencesClipsThroughClipsOnly) {
    auto clip = std::make_shared<runtime::MovieClip>();
    auto childClip = clip->addChild(std::make_shared<runtime::MovieClip>());
    auto grandchildClip = childClip->addChild(std::make_shared<runtime::MovieClip>());
    auto sprite = clip->addChild(std::make_shared<runtime::Sprite>());
    // A clip below a plain sprite. The walk goes from clip to clip and does not enter the sprite,
    // so this one keeps its volume of 1.
    auto clipInSprite = sprite->addChild(std::make_shared<runtime::MovieClip>());
    Utility::stopAllSounds(*clip);
    EXPECT_EQ(clip->soundVolume(), 0);
    EXPECT_EQ(childClip->soundVolume(), 0);
    EXPECT_EQ(grandchildClip->soundVolume(), 0);
    EXPECT_EQ(clipInSprite->soundVolume(), 1);
    EXPECT_TRUE(clip->isPlaying());  // silenced, not stopped
}

// Gives each test a fresh folder for its stores, so nothing saved by an earlier run is found.
class SafeFlushTest : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "SafeFlushTest-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the
        // pattern holds the real path afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        runtime::LocalStore::setRootFolder(root);
    }
    void TearDown() override {
        // Points the store away from the folder before the folder is deleted.
        runtime::LocalStore::setRootFolder({});
        std::filesystem::remove_all(root);
    }
};

TEST_F(SafeFlushTest, TracesTheStatusOrTheFailureAndNeverThrows) {
    auto store = runtime::LocalStore::open("Tarnhollow");
    store->set("version", "1.0.0");
    {
        // The block ends this capture before the next one starts, so each sees the lines of its
        // own flush.
        Trace::Capture trace;
        Utility::safeFlush(*store);
        EXPECT_EQ(trace.lines(), std::vector<std::string>{"flushed"});
    }
    // A value the store accepts but cannot encode, which makes the coming flush fail.
    store->set("object", runtime::Value(std::make_shared<runtime::Object>()));
    Trace::Capture trace;
    EXPECT_NO_THROW(Utility::safeFlush(*store));
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_EQ(trace.lines()[0], "Unable to flush shared object: AMF3 cannot encode an object of class Object.");
    // The failed flush leaves the values in memory as they were.
    EXPECT_EQ(store->get("version"), "1.0.0");
}

TEST(UtilityTest, ServiceLookUpsGiveTheInstalledServiceOrAReferenceError) {
    {
        runtime::NativeApplication application;
        // Compares addresses: the look-up must give the installed object itself, since a mode set
        // on a copy would be lost.
        EXPECT_EQ(&Utility::createNativeApplicationClass(), &application);
        Utility::SystemIdleModes modes = Utility::createSystemIdleModeClass();
        Utility::createNativeApplicationClass().setSystemIdleMode(modes.keepAwake);
        EXPECT_EQ(application.systemIdleMode(), runtime::SystemIdleMode::KeepAwake);
        application.setSystemIdleMode(modes.normal);
        EXPECT_EQ(application.systemIdleMode(), runtime::SystemIdleMode::Normal);
        // The web view service is looked up on its own; an installed application does not provide
        // it.
        EXPECT_THROW(Utility::createStageWebViewClass(), runtime::ReferenceError);
        runtime::VirtualTime time;
        runtime::HeadlessWebViewService webViews(time.scheduler());
        EXPECT_EQ(&Utility::createStageWebViewClass(), &webViews);
    }
    // The block has destroyed all three objects, so the look-ups must throw and not give a
    // reference to something gone.
    EXPECT_THROW(Utility::createNativeApplicationClass(), runtime::ReferenceError);
    EXPECT_THROW(Utility::createSystemIdleModeClass(), runtime::ReferenceError);
    EXPECT_THROW(Utility::createStageWebViewClass(), runtime::ReferenceError);
}

TEST(UtilityTest, OperatingSystemTestsReadThePrefixOfTheVersionText) {
    struct Case {
        const char* prefix;
        bool android, ios, blackberry;
    };
    // LNX matches none of the three tests, and "and" shows that case counts.
    const Case cases[] = {
        {"AND", true, false, false},
        {"IOS", false, true, false},
        {"QNX", false, false, true},
        {"LNX", false, false, false},
        {"and", false, false, false},
    };
    runtime::HeadlessDeviceFacts device;
    for (const Case& c : cases) {
        // The prefix changes on one device object between rounds, so an answer remembered from the
        // first call would fail here.
        device.setOperatingSystemPrefix(c.prefix);
        EXPECT_EQ(Utility::isAndroid(), c.android) << c.prefix;
        EXPECT_EQ(Utility::isIOS(), c.ios) << c.prefix;
        EXPECT_EQ(Utility::isBlackberry(), c.blackberry) << c.prefix;
    }
}

}  // namespace
}  // namespace zorvi::util
