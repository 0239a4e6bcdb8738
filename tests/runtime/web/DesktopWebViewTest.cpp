/*
 * Shows pages from a local server in the real desktop web view over a game window, and checks both
 * the order of the events and the pixels on the screen. SetUp chooses the X display, opens the
 * host, fills its window with one colour and hooks up listeners that write to heard. Tests then
 * load an address and turn the host with runUntilHeard or runFor, since it must keep running for
 * anything to arrive. Because the game is a single flat colour, a pixel of another colour inside
 * the window counts as the page's.
 */
#include "runtime/web/DesktopWebViewService.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/host/DesktopHost.h"
#include "runtime/host/DesktopVirtualDisplay.h"
#include "runtime/web/LocationChangeEvent.h"
#include "runtime/web/ScreenCapture.h"
#include "runtime/web/WebViewErrorEvent.h"
#include "support/LocalHttpServer.h"

namespace runtime {
namespace {

using Answer = testing::LocalHttpServer::Answer;

constexpr int WIDTH = 480;
constexpr int HEIGHT = 360;
// Opaque ARGB, so that it equals what ScreenCapture::pixel returns; the fill takes only the lower
// 24 bits.
constexpr std::uint32_t GAME_COLOR = 0xFF2060A0;
// Narrower than the window by 80 pixels, which leaves a strip of the game to the right of the
// page.
const Rectangle VIEWPORT{0, 0, 400, HEIGHT};

std::string walkthrough() {
    std::ifstream file(std::string(ZV_SOURCE_DIR) + "/assets/web/walkthrough.html");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// An address on which nothing listens: the port of a socket that was bound and closed again.
std::string refusedAddress() {
    // The port in the zeroed address is 0, so bind lets the system pick a free one and getsockname
    // reads it back before the socket is closed.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/nothing";
}

class DesktopWebViewTest : public ::testing::Test {
protected:
    // One X server of our own for the run, ended as the test program ends.
    static const testing::DesktopVirtualDisplay& display() {
        // Built at the first call and shared by the tests of this program, so the X server starts
        // once.
        static testing::DesktopVirtualDisplay shared;
        return shared;
    }

    testing::LocalHttpServer server;
    std::unique_ptr<DesktopHost> host;
    WebViewPtr view;
    std::vector<std::string> heard;
    std::function<void(LocationChangeEvent&)> onChanging;

    void SetUp() override {
        // Set before the host is made, as SDL looks for its display when its video starts; the 1
        // replaces a DISPLAY that is already set.
        setenv("DISPLAY", display().name().c_str(), 1);  // the helper finds it there too
        server.answer("/walkthrough.html", Answer::ok(walkthrough()));
        server.answer("/missing", Answer::page(404, "404 Not Found"));
        // Pages that move on by themselves once loaded: by a tap on a link, and by a script.
        server.answer("/google/link", Answer::ok("<title>Link</title><a id=next href=\"/walkthrough.html\">on</a>"
                                                 "<script>onload = () => setTimeout(() => document.getElementById('next').click(), 300)</script>"));
        server.answer("/scripted", Answer::ok("<title>Scripted</title>"
                                              "<script>onload = () => setTimeout(() => location.href = '/missing', 300)</script>"));
        DesktopOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        host = std::make_unique<DesktopHost>(options, "web view test");
        auto game = std::make_shared<Sprite>();
        game->graphics().beginFill(GAME_COLOR & 0xFFFFFF);
        game->graphics().drawRect(0, 0, WIDTH, HEIGHT);
        host->stage().addChild(game);
        // Gives the window time to appear and be painted before a test looks at the screen.
        runFor(300);

        view = WebViewService::current().create();
        view->on<LocationChangeEvent>(LocationChangeEvent::LOCATION_CHANGING, [this](LocationChangeEvent& event) {
            // Recorded before onChanging runs, so a move that a test prevents is still heard.
            heard.push_back("changing " + event.location());
            if (onChanging) onChanging(event);
        });
        view->addEventListener(WebView::COMPLETE, [this](Event&) { heard.push_back("complete " + view->title()); });
        view->on<WebViewErrorEvent>(WebViewErrorEvent::ERROR,
                                    [this](WebViewErrorEvent& event) { heard.push_back("error " + event.location()); });
    }
    void TearDown() override {
        // The view goes before the host, whose stage it may be attached to.
        view.reset();
        host.reset();
    }

    void runFor(double ms) {
        // Turns the host instead of sleeping, so that events and drawing go on during the wait.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
        while (std::chrono::steady_clock::now() < end) host->runOnce(10);
    }
    // The helper starts WebKit for each page, which takes a moment on a busy machine.
    bool runUntilHeard(std::size_t count) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (heard.size() < count) {
            if (std::chrono::steady_clock::now() > end) return false;
            host->runOnce(10);
        }
        return true;
    }
    // What the screen shows where the game's window is.
    testing::ScreenCapture captureWindow() {
        int x = 0;
        int y = 0;
        // The capture reads the whole screen, not one window, so it needs the window's place there
        // and also shows whatever lies on top of it.
        SDL_GetWindowPosition(SDL_GetWindowFromID(host->windowId()), &x, &y);
        return testing::ScreenCapture(x, y, WIDTH, HEIGHT);
    }
};

TEST_F(DesktopWebViewTest, ThePageShowsOverTheGameWindowAtItsViewportUntilDisposed) {
    view->setViewport(VIEWPORT);
    view->loadURL(server.address("/walkthrough.html"));
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_EQ(heard, std::vector<std::string>{"complete Walkthrough"});
    EXPECT_EQ(view->location(), server.address("/walkthrough.html"));
    // The page has finished loading by now; this wait gives it the chance to appear too early.
    runFor(500);
    testing::ScreenCapture loading = captureWindow();
    EXPECT_EQ(loading.pixel(200, 200), GAME_COLOR);  // not attached yet: nothing of the page shows

    view->attach(host->stage());
    runFor(1500);
    testing::ScreenCapture shown = captureWindow();
    shown.writePng(std::string(ZV_BINARY_DIR) + "/DesktopWebViewTest-shown.png");
    // Counts the samples that are not the game's colour, on a grid of 7 pixels that keeps 10
    // pixels away from the edges: 55 columns by 49 rows.
    int pagePixels = 0;
    for (int y = 10; y < HEIGHT - 10; y += 7) {
        for (int x = 10; x < VIEWPORT.width - 10; x += 7) pagePixels += shown.pixel(x, y) != GAME_COLOR;
    }
    EXPECT_GT(pagePixels, 500);  // of about 2800 sampled: the page covers the viewport
    for (int y = 0; y < HEIGHT; y += 20) {
        EXPECT_EQ(shown.pixel(VIEWPORT.width + 5, y), GAME_COLOR) << y;  // the strip beside it is the game's
    }

    // The viewport is withdrawn and the view disposed before the next look, and neither may add an
    // event to the one already heard.
    view->setViewport(std::nullopt);
    view->dispose();
    runFor(1000);
    testing::ScreenCapture closed = captureWindow();
    EXPECT_EQ(closed.pixel(200, 200), GAME_COLOR);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(DesktopWebViewTest, OwnLoadsAreSilentAndThePagesOwnMovesAreAnnounced) {
    // A link tapped: announced, let go on. The address names a store, which the view itself ignores.
    view->loadURL(server.address("/google/link"));
    // The page clicks its own link 300 ms after loading. The three events are its completion, the
    // announced move and the completion of the target; the view's own loadURL adds no "changing".
    ASSERT_TRUE(runUntilHeard(3));
    EXPECT_EQ(heard, (std::vector<std::string>{"complete Link", "changing " + server.address("/walkthrough.html"),
                                               "complete Walkthrough"}));

    // A script's move: announced, and dropped when prevented.
    heard.clear();
    // Set only now, so the link's move above went through unhindered.
    onChanging = [](LocationChangeEvent& event) { event.preventDefault(); };
    view->loadURL(server.address("/scripted"));
    ASSERT_TRUE(runUntilHeard(2));
    // A move that was not really dropped would finish within this second and add a third entry.
    runFor(1000);
    EXPECT_EQ(heard, (std::vector<std::string>{"complete Scripted", "changing " + server.address("/missing")}));
    EXPECT_EQ(view->location(), server.address("/scripted"));
}

TEST_F(DesktopWebViewTest, AnErrorPageFinishesWithItsTitleAndATransportErrorFails) {
    view->loadURL(server.address("/missing"));
    ASSERT_TRUE(runUntilHeard(1));
    // A 404 answer is still a page with a title, so it completes. A refused connection yields no
    // page at all and is reported as an error with the address asked for.
    const std::string refused = refusedAddress();
    view->loadURL(refused);
    ASSERT_TRUE(runUntilHeard(2));
    // Leaves time for a stray event after the error, such as a completion for the failed load.
    runFor(500);
    EXPECT_EQ(heard, (std::vector<std::string>{"complete 404 Not Found", "error " + refused}));
}

}  // namespace
}  // namespace runtime
