/*
 * Checks the web view's events and state on the headless host, where pages are fetched from a
 * local server but nothing is drawn. The view is driven from two sides: loadURL is the game's own
 * request, and followLink on the platform page plays a navigation that the page starts itself.
 * Listeners append to heard, and tests turn the host with runUntilHeard to wait for events or with
 * runAWhile to show that none come.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/host/HeadlessHost.h"
#include "runtime/web/LocationChangeEvent.h"
#include "runtime/web/WebViewErrorEvent.h"
#include "support/LocalHttpServer.h"
#include "support/NetworkWait.h"

namespace runtime {
namespace {

using Answer = testing::LocalHttpServer::Answer;

class HeadlessWebViewTest : public ::testing::Test {
protected:
    // Order matters: the view is created from the host, and as members are destroyed in reverse,
    // the view goes first and the server last.
    testing::LocalHttpServer server;
    HeadlessHost host{320, 240};
    WebViewPtr view = host.webViews().create();
    std::vector<std::string> heard;

    void SetUp() override {
        server.answer("/walkthrough", Answer::page(200, "Walkthrough"));
        server.answer("/missing", Answer::page(404, "404 Not Found"));
        // The redirect carries a full address, so it is built from the running server's own.
        server.answer("/moved", Answer::redirect(server.address("/walkthrough")));
        // The request is taken but gets no answer, which keeps a load pending.
        server.answer("/silent", Answer::never());
        view->on<LocationChangeEvent>(LocationChangeEvent::LOCATION_CHANGING,
                                      [this](LocationChangeEvent& event) { heard.push_back("changing " + event.location()); });
        view->addEventListener(WebView::COMPLETE, [this](Event&) { heard.push_back("complete " + view->title()); });
        view->on<WebViewErrorEvent>(WebViewErrorEvent::ERROR,
                                    [this](WebViewErrorEvent& event) { heard.push_back("error " + event.location()); });
    }

    // The newest page, which is the only one here as each test has a single view. Disposing the
    // view empties the list, so this must not be called afterwards.
    HeadlessWebPage& platformPage() { return *host.webViews().pages().back(); }

    // Returns once at least this many events are in; tests compare the whole list afterwards, so a
    // surplus event still fails them.
    bool runUntilHeard(std::size_t count) {
        return testing::NetworkWait::until(host, [&] { return heard.size() >= count; });
    }
    void runAWhile() { testing::NetworkWait::aWhile(host); }
};

TEST_F(HeadlessWebViewTest, PagesFinishWithTheirTitleAndAddressAfterTheCall) {
    struct Case {
        std::string path;
        std::string heard;
        std::string location;
    };
    const std::vector<Case> cases = {
        {"/walkthrough", "complete Walkthrough", "/walkthrough"},
        {"/missing", "complete 404 Not Found", "/missing"},  // an error status is a page like any other
        {"/moved", "complete Walkthrough", "/walkthrough"},  // the server's redirect is no change of address
    };
    for (const Case& c : cases) {
        heard.clear();
        view->loadURL(server.address(c.path));
        // Neither the call nor this settling may report the page; the event comes only in the
        // later turns.
        host.settle();
        EXPECT_TRUE(heard.empty()) << c.path;
        ASSERT_TRUE(runUntilHeard(1)) << c.path;
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
        // For "/moved" this is the address the redirect led to, although no "changing" was heard.
        EXPECT_EQ(view->location(), server.address(c.location));
    }
}

TEST_F(HeadlessWebViewTest, ATransportErrorFailsAndAPageThatNeverAnswersKeepsLoading) {
    // A file that does not exist fails without any server, and the error carries the address
    // exactly as it was given.
    view->loadURL("file:///nonexistent/walkthrough.html");
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_EQ(heard, std::vector<std::string>{"error file:///nonexistent/walkthrough.html"});

    heard.clear();
    view->loadURL(server.address("/silent"));
    runAWhile();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(platformPage().isLoading());
}

TEST_F(HeadlessWebViewTest, TheViewportAndAttachingReachThePlatform) {
    view->setViewport(Rectangle{0, 0, 200, 240});
    // A viewport alone does not show the page, and neither does attaching alone: it is shown while
    // it has both, and taking the viewport away hides it although it is still attached.
    EXPECT_FALSE(platformPage().isShown());
    view->attach(host.stage());
    EXPECT_TRUE(platformPage().isShown());
    EXPECT_EQ(platformPage().viewport(), (Rectangle{0, 0, 200, 240}));
    view->setViewport(std::nullopt);
    EXPECT_FALSE(platformPage().isShown());
    view->dispose();
    EXPECT_TRUE(host.webViews().pages().empty());
    // Disposing twice is allowed; the second call does nothing that throws.
    EXPECT_NO_THROW(view->dispose());
}

TEST_F(HeadlessWebViewTest, OnlyThePagesOwnNavigationsAnnounceAChangeOfAddress) {
    view->loadURL(server.address("/walkthrough"));
    ASSERT_TRUE(runUntilHeard(1));
    platformPage().followLink(server.address("/missing"));
    // The call only queues the move; the listener runs in a later turn of the host.
    EXPECT_EQ(heard.size(), 1u);  // never inside the call
    ASSERT_TRUE(runUntilHeard(3));
    EXPECT_EQ(heard, (std::vector<std::string>{"complete Walkthrough", "changing " + server.address("/missing"),
                                               "complete 404 Not Found"}));
    EXPECT_EQ(view->location(), server.address("/missing"));
}

TEST_F(HeadlessWebViewTest, AMoveIsDroppedWhenPreventedOrReplacedByALoad) {
    view->loadURL(server.address("/walkthrough"));
    ASSERT_TRUE(runUntilHeard(1));
    // The field "after" lists what may follow the announcement: nothing when the move is
    // prevented, and only the new load's completion when the listener itself calls loadURL.
    struct Case {
        const char* name;
        std::function<void(LocationChangeEvent&)> listener;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"prevented", [](LocationChangeEvent& event) { event.preventDefault(); }, {}},
        {"replaced", [this](LocationChangeEvent&) { view->loadURL(server.address("/walkthrough")); },
         {"complete Walkthrough"}},
    };
    for (const Case& c : cases) {
        heard.clear();
        // Added behind the fixture's own listener, which still records the announcement. It is
        // removed at the end of the turn, or the first case's listener would also act in the
        // second.
        ListenerHandle handle = view->on<LocationChangeEvent>(LocationChangeEvent::LOCATION_CHANGING, c.listener);
        platformPage().followLink(server.address("/missing"));
        // Waits for 1 + 0 events in the first case and 1 + 1 in the second.
        ASSERT_TRUE(runUntilHeard(1 + c.after.size())) << c.name;
        // Time for the dropped move to give itself away by a "complete 404 Not Found".
        runAWhile();
        std::vector<std::string> expected{"changing " + server.address("/missing")};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(heard, expected) << c.name;
        EXPECT_EQ(view->location(), server.address("/walkthrough")) << c.name;
        view->removeEventListener(handle);
    }
}

TEST_F(HeadlessWebViewTest, NothingIsAnnouncedAfterDisposalOrAboutAReplacedLoad) {
    view->loadURL(server.address("/missing"));
    view->loadURL(server.address("/walkthrough"));
    // Two loads in a row: the first is replaced before it can finish, so its title must not be
    // heard, even late.
    ASSERT_TRUE(runUntilHeard(1));
    runAWhile();
    EXPECT_EQ(heard, std::vector<std::string>{"complete Walkthrough"});

    heard.clear();
    // A queued move and a started load are both pending when the view is disposed, and neither may
    // reach the listeners.
    platformPage().followLink(server.address("/missing"));
    view->loadURL(server.address("/walkthrough"));
    view->dispose();
    runAWhile();
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace runtime
