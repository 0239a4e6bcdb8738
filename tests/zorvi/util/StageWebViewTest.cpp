/*
 * Drives the web view through a whole visit, with pages from a local server and a headless host in
 * place of a screen. A test calls show(), lets the host run through NetworkWait until the page
 * reaches a state, then taps, follows links and reads pixels. The fixture counts failure callbacks
 * and clicks that reach the game underneath, which tells what was reported and what was covered.
 * Only one page can be open at a time, so a test that shows several closes each before the next.
 */
#include "zorvi/util/StageWebView.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/Trace.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/host/HeadlessHost.h"
#include "support/LocalHttpServer.h"
#include "support/NetworkWait.h"

namespace zorvi::util {
namespace {

using Answer = runtime::testing::LocalHttpServer::Answer;
using runtime::testing::NetworkWait;

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int BUTTON_WIDTH = 40;
constexpr int BUTTON_HEIGHT = 30;
// Carries full alpha because host.pixel() is compared as a 32 bit value; the fill takes the lower
// 24 bits.
constexpr std::uint32_t GAME_COLOR = 0xFFC03020;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;

class StageWebViewTest : public ::testing::Test {
protected:
    // Declared before the host, so it is destroyed after it and outlives the pages that load from
    // it.
    runtime::testing::LocalHttpServer server;
    runtime::HeadlessHost host{WIDTH, HEIGHT};
    std::shared_ptr<runtime::MovieClip> exitButton = makeExitButton();
    int failures = 0;
    int tapsOnTheGame = 0;

    void SetUp() override {
        server.answer("/walkthrough", Answer::page(200, "Walkthrough"));
        server.answer("/more-games", Answer::page(200, "More games"));
        server.answer("/Google-maps", Answer::page(200, "Maps"));
        server.answer("/google/walkthrough", Answer::page(200, "Walkthrough"));
        // Both error answers have a title that begins with the status code, while the other titles
        // begin with a letter.
        server.answer("/not-found", Answer::page(404, "404 Not Found"));
        server.answer("/unavailable", Answer::page(503, "503 Service Unavailable"));
        // Keeps a page loading for as long as a test wants to look at that state.
        server.answer("/slow", Answer::never());
        auto game = std::make_shared<runtime::Sprite>();
        game->graphics().beginFill(GAME_COLOR & 0xFFFFFF);
        game->graphics().drawRect(0, 0, WIDTH, HEIGHT);
        // The game fills the stage, so any tap that nothing above it takes is counted here.
        game->addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { ++tapsOnTheGame; });
        host.stage().addChild(game);
    }

    static std::shared_ptr<runtime::MovieClip> makeExitButton() {
        auto button = std::make_shared<runtime::MovieClip>();
        button->graphics().beginFill(0x202020);
        button->graphics().drawRect(0, 0, BUTTON_WIDTH, BUTTON_HEIGHT);
        return button;
    }

    void show(const std::string& url, const std::shared_ptr<runtime::MovieClip>& button) {
        StageWebView::showStageWebView(url, button, host.stage(), [this] { ++failures; });
    }
    void show(const std::string& url) { show(url, exitButton); }

    bool pageOpen() { return !host.webViews().pages().empty(); }
    // Gives the newest page. The check comes first because back() on an empty list is undefined;
    // the exception fails the test instead.
    runtime::HeadlessWebPage& platformPage() {
        if (!pageOpen()) throw std::logic_error("no web page is open");
        return *host.webViews().pages().back();
    }
    bool pageShows() { return pageOpen() && platformPage().isShown(); }
    // A shown page loads again when it follows a link, so both conditions are needed.
    bool waitUntilShown() {
        return NetworkWait::until(host, [&] { return pageShows() && !platformPage().isLoading(); });
    }
    // Follows a link inside the page and waits until the page has arrived at the address.
    bool arriveAt(const std::string& address, const std::string& link) {
        platformPage().followLink(link);
        // The address alone could match before the load has finished.
        return NetworkWait::until(host, [&] { return platformPage().address() == address && !platformPage().isLoading(); });
    }
    // The page, the button and whatever covered the game must all be gone; the middle pixel stands
    // for the last of these.
    bool closed() {
        return !pageOpen() && exitButton->parent() == nullptr && host.pixel(WIDTH / 2, HEIGHT / 2) == GAME_COLOR;
    }
    // Aims at the middle of the button: x = 640 - 5 - 20 = 615, y = 5 + 15 = 20.
    void tapExitButton() { host.tap(WIDTH - 5 - BUTTON_WIDTH / 2.0, 5 + BUTTON_HEIGHT / 2.0); }
};

TEST_F(StageWebViewTest, AnErrorPageOrAFailedLoadNeverShowsAndFailsOnce) {
    // Two addresses deliver an error page with content, and the third fails to load at all. Both
    // ways have to end in the same single callback.
    for (const std::string& url : {server.address("/not-found"), server.address("/unavailable"),
                                   std::string("file:///nonexistent/walkthrough.html")}) {
        failures = 0;
        bool shownBeforeFailure = false;
        // Has its own callback because the screen must be looked at when the failure is reported,
        // before anything later could tidy it up.
        StageWebView::showStageWebView(url, exitButton, host.stage(), [&] {
            ++failures;
            shownBeforeFailure = exitButton->visible() || host.pixel(WIDTH / 2, HEIGHT / 2) != GAME_COLOR;
        });
        ASSERT_TRUE(NetworkWait::until(host, [&] { return failures > 0; })) << url;
        // Leaves time for a second report, which the count below would catch.
        NetworkWait::aWhile(host);
        EXPECT_EQ(failures, 1) << url;
        EXPECT_FALSE(shownBeforeFailure) << url;
        EXPECT_TRUE(closed()) << url;
        // The game alone is left on the stage.
        EXPECT_EQ(host.stage().numChildren(), 1) << url;
    }
}

TEST_F(StageWebViewTest, APageWhoseTitleIsEmptyOrBeginsWithAnythingButAnErrorDigitShows) {
    // A leading 2 is no error digit, and a 404 further on in the title does not count. An empty
    // title has no first character to test and must still show.
    for (const char* title : {"", "Walkthrough", "2048 and more", "Hints 404", "  Spaced"}) {
        server.answer("/titled", Answer::page(200, title));
        show(server.address("/titled"));
        ASSERT_TRUE(waitUntilShown()) << '"' << title << '"';
        EXPECT_TRUE(exitButton->visible());
        EXPECT_EQ(host.pixel(WIDTH / 2, HEIGHT / 2), WHITE);
        EXPECT_EQ(failures, 0);
        // Without closing here the next round would be refused, as a page would still be open.
        tapExitButton();
        EXPECT_TRUE(closed());
    }
}

TEST_F(StageWebViewTest, NothingShowsAndTheGameStaysUsableUntilThePageHasLoaded) {
    show(server.address("/slow"));
    NetworkWait::aWhile(host);
    // The page exists from the start and is merely kept hidden while it loads.
    ASSERT_TRUE(pageOpen());
    EXPECT_TRUE(platformPage().isLoading());
    EXPECT_FALSE(platformPage().isShown());
    EXPECT_FALSE(exitButton->visible());
    EXPECT_EQ(host.pixel(WIDTH / 2, HEIGHT / 2), GAME_COLOR);
    host.tap(WIDTH / 2.0, HEIGHT / 2.0);
    host.tap(WIDTH - 5 - BUTTON_WIDTH / 2.0, 5 + BUTTON_HEIGHT / 2.0);  // where the hidden button sits
    // Both taps count, so neither a hidden button nor a backdrop may catch clicks during loading.
    EXPECT_EQ(tapsOnTheGame, 2);
}

TEST_F(StageWebViewTest, TheExitButtonSitsInTheCornerBesideThePage) {
    show(server.address("/walkthrough"));
    ASSERT_TRUE(waitUntilShown());
    // 640 - 40 - 5 = 595. The page's viewport ends at the same x, so page and button do not
    // overlap.
    EXPECT_EQ(exitButton->x(), WIDTH - BUTTON_WIDTH - StageWebView::EXIT_BUTTON_MARGINS);
    EXPECT_EQ(exitButton->y(), StageWebView::EXIT_BUTTON_MARGINS);
    EXPECT_EQ(WIDTH - exitButton->getBounds(&host.stage()).right(), 5);
    EXPECT_TRUE(exitButton->showsHandCursor());
    // The page ends where the strip of the button and its margin begins.
    EXPECT_EQ(platformPage().viewport(), (runtime::Rectangle{0, 0, WIDTH - BUTTON_WIDTH - 5.0, HEIGHT}));
    EXPECT_EQ(host.pixel(WIDTH - 5 - BUTTON_WIDTH / 2, 5 + BUTTON_HEIGHT / 2), 0xFF202020u);
    EXPECT_EQ(host.pixel(WIDTH - 2, HEIGHT - 2), WHITE);  // the backdrop fills the strip below the button
}

TEST_F(StageWebViewTest, TheExitButtonClosesWithoutFailureAndLateNoticesAreIgnored) {
    show(server.address("/walkthrough"));
    ASSERT_TRUE(waitUntilShown());
    // The page follows a link to an address that fails, and the player taps exit before it has failed.
    platformPage().followLink("file:///nonexistent/next.html");
    // Runs the host far enough for the new load to begin; the assertion below makes sure that it
    // has not failed yet.
    host.settle();
    ASSERT_TRUE(platformPage().isLoading());
    tapExitButton();
    EXPECT_TRUE(closed());
    tapExitButton();
    // Gives the failure of the abandoned load time to arrive. It must neither reach the callback
    // nor bring anything back.
    NetworkWait::aWhile(host);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(closed());
    EXPECT_EQ(tapsOnTheGame, 1);  // the second tap reached the game
}

TEST_F(StageWebViewTest, StoreAddressesGoToTheSystemBrowserAndThePageReturnsToItsAddress) {
    const std::string url = server.address("/walkthrough");
    show(url);
    ASSERT_TRUE(waitUntilShown());
    const std::vector<std::string> stores = {"https://play.google.com/store/apps/details?id=lumenfold",
                                             "https://apps.apple.com/app/lumenfold/id1"};
    for (const std::string& store : stores) {
        // Moves away from the first address before each store link; otherwise the return to it
        // could not be told from never having left.
        ASSERT_TRUE(arriveAt(server.address("/more-games"), server.address("/more-games")));
        ASSERT_TRUE(arriveAt(url, store));
        EXPECT_TRUE(pageShows());
    }
    // Each store address was handed over once, in the order it was followed.
    EXPECT_EQ(host.browser().opened(), stores);

    // Sought case and all: "Google" is no store's address.
    ASSERT_TRUE(arriveAt(server.address("/Google-maps"), server.address("/Google-maps")));
    // Waits so that a late return to the first address would still be noticed.
    NetworkWait::aWhile(host);
    EXPECT_EQ(platformPage().address(), server.address("/Google-maps"));
    EXPECT_EQ(host.browser().opened(), stores);
    EXPECT_EQ(failures, 0);
}

TEST_F(StageWebViewTest, AnAddressThatNamesAStoreItselfLoadsOnceWithoutLooping) {
    // This address contains "google" itself. If the store rule applied to it, going back to the
    // page's own address would set the rule off again without end.
    show(server.address("/google/walkthrough"));
    ASSERT_TRUE(waitUntilShown());
    NetworkWait::aWhile(host);
    EXPECT_TRUE(host.browser().opened().empty());
    EXPECT_TRUE(pageShows());
    EXPECT_FALSE(platformPage().isLoading());
}

TEST_F(StageWebViewTest, ASecondCallWhileAPageIsLoadingOrShownIsRefused) {
    runtime::Trace::Capture trace;
    auto secondButton = makeExitButton();
    show(server.address("/walkthrough"));
    // No waiting in between, so the first page is still loading when the second call comes.
    show(server.address("/more-games"), secondButton);
    EXPECT_EQ(trace.lines(), std::vector<std::string>{"A web page is already open; " + server.address("/more-games") +
                                                      " is not shown."});
    ASSERT_TRUE(waitUntilShown());
    // The same call again, now with the page shown: it is refused and traced a second time.
    show(server.address("/more-games"), secondButton);
    EXPECT_EQ(trace.lines().size(), 2u);
    EXPECT_EQ(host.webViews().pages().size(), 1u);
    // A refused call must not put its button on the stage, where it would stand without a page of
    // its own.
    EXPECT_EQ(secondButton->parent(), nullptr);
    EXPECT_EQ(platformPage().address(), server.address("/walkthrough"));

    tapExitButton();
    // Closing the first page lifts the refusal, and the same address and button now work.
    show(server.address("/more-games"), secondButton);
    ASSERT_TRUE(waitUntilShown());
    EXPECT_EQ(platformPage().address(), server.address("/more-games"));
    EXPECT_TRUE(secondButton->visible());
}

}  // namespace
}  // namespace zorvi::util
